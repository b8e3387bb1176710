/*
 * Turns the command line into a configured SampleServices object, starts it and hands control to
 * the Qt event loop. Options are checked before anything listens, so a bad value ends the run with
 * exit code 2, while a failure to listen gives 1. Feed form and faults are set on the object
 * before start().
 */
#include "SampleServices.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

// brevanta-sample-services --port N [--data DIR] [--fault route=kind ...]: the sample services for a
// local run of the app, optionally misbehaving.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brevanta-sample-services"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves the sample indicator, calendar and subscription services on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free port)."),
        QStringLiteral("N"), QStringLiteral("18080"));
    const QCommandLineOption formOption(QStringLiteral("feed-form"),
        QStringLiteral("Form of the feed: array, data or xml."), QStringLiteral("form"), QStringLiteral("array"));
    const QCommandLineOption dataOption(QStringLiteral("data"),
        QStringLiteral("Directory of the data files, as generate_data.py --out writes them (default: the sample set)."),
        QStringLiteral("dir"), SampleServices::defaultDataDirectory());
    // Qt's help text puts the value name between angle brackets, so "route>=<kind" is printed as
    // <route>=<kind>.
    const QCommandLineOption faultOption(
        QStringLiteral("fault"), SampleServices::faultHelp(), QStringLiteral("route>=<kind"));
    parser.addOption(portOption);
    parser.addOption(formOption);
    parser.addOption(dataOption);
    parser.addOption(faultOption);
    // Exits the process itself on --help or an unknown option, so the code below sees only options
    // declared above.
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // The range check must precede the quint16 cast in start(): 65536 would wrap to 0, which means
    // any free port. Text such as "-1" or "abc" already fails in toUInt.
    if (!ok || port > 65535) {
        QTextStream(stderr) << "brevanta-sample-services: invalid port " << parser.value(portOption) << "\n";
        return 2;
    }
    const QString data = parser.value(dataOption);
    if (!QFileInfo::exists(data + QStringLiteral("/mapping.json"))) {
        QTextStream(stderr) << "brevanta-sample-services: no data files in " << data << "\n";
        return 2;
    }
    SampleServices services(nullptr, data);
    const QString form = parser.value(formOption);
    if (form == QLatin1String("data"))
        services.setFeedForm(SampleServices::FeedForm::DataObject);
    else if (form == QLatin1String("xml"))
        services.setFeedForm(SampleServices::FeedForm::Xml);
    else if (form != QLatin1String("array")) {
        // "array" reaches no setter and keeps the form the object was built with.
        QTextStream(stderr) << "brevanta-sample-services: unknown feed form " << form << "\n";
        return 2;
    }
    // values() returns one entry per --fault given, so the option can be repeated.
    for (const QString &text : parser.values(faultOption)) {
        QString error;
        const auto fault = SampleServices::parseFault(text, error);
        if (!fault) {
            QTextStream(stderr) << "brevanta-sample-services: " << error << "\n";
            return 2;
        }
        services.setFault(fault->first, fault->second);
    }
    if (!services.start(quint16(port))) {
        QTextStream(stderr) << "brevanta-sample-services: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    // Qt::endl flushes, so a script reading a pipe gets this line before exec() blocks.
    QTextStream(stdout) << "brevanta-sample-services listening on " << services.baseUrl() << Qt::endl;
    return app.exec();
}
