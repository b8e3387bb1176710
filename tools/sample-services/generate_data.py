#!/usr/bin/env python3
"""Writes the sample services' data files (feeds, histories, mapping, calendars).

The figures look like the agency's monthly and quarterly releases; they are made up,
but stable: the generator is seeded, so running it again gives the same files.
Dates are written around ANCHOR (the month of the latest release); the peer moves
them to the current month when it serves them unless a test fixes the shift.

Larger data sets for benchmarks and trials go to a directory of their own (the peer reads
one with --data DIR):
  generate_data.py --out DIR --scale 100            every history 100 times as long
  generate_data.py --out DIR --history-rows 4=1000000
                                                    indicator 4's history exactly that long
Feeds, calendars and mapping stay as in the default set. A history longer than the years
before ANCHOR allows counts its years round from 9999 to 1000 (labels keep four digits).
"""
import argparse
import json
import os
import random
from datetime import date, datetime, timedelta

ANCHOR = (2025, 6)  # year, month of the latest release in the files
HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data")
BASE = "{baseUrl}"  # the peer puts its own address here

REGIONS = ["United States", "Northeast", "Midwest", "South", "West"]
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]

# dbId, source, programCode, short title, long title, periodicity, level unit, change unit,
# level, change, display symbol, release day, release time, regions, units, history periods,
# wrapped history, calendar in universal time
INDICATORS = [
    (1, "quorvel", "MARTS", "Advance Retail Sales", "Advance Monthly Sales for Retail and Food Services",
     "M", "BLN$", "PCT", "712.4", "0.4", "1", 16, "08:30", 1, ["Millions of Dollars", "Percent Change"], 120, False, False),
    (2, "quorvel", "M3", "Factory Orders", "Manufacturers' Shipments, Inventories, and Orders",
     "M", "BLN$", "PCT", "589.3", "-0.6", "2", 3, "10:00", 1, ["Millions of Dollars", "Percent Change"], 120, True, False),
    (3, "quorvel", "VIP", "Construction Spending", "Construction Spending",
     "M", "BLN$", "PCT", "2,139.0", "-0.3", "4", 2, "10:00", 1, ["Millions of Dollars", "Percent Change"], 120, False, False),
    (4, "quorvel", "RESCON", "Housing Starts", "New Residential Construction: Housing Starts",
     "M", "K", "PCT", "1,256", "-9.8", "2", 18, "08:30", 5, ["Thousands of Units", "Percent Change"], 300, False, False),
    (5, "quorvel", "BPS", "Building Permits", "New Residential Construction: Building Permits",
     "M", "K", "PCT", "1,393", "-2.0", "8", 18, "08:30", 5, ["Thousands of Units", "Percent Change"], 120, True, False),
    (252, "quorvel", "RESSALES", "New Home Sales", "New Residential Sales",
     "M", "K", "PCT", "623", "-13.7", "2", 25, "10:00", 5, ["Thousands of Units", "Percent Change"], 120, False, False),
    (7, "quorvel", "ADVM3", "Durable Goods", "Advance Report on Durable Goods Manufacturers' Shipments, Inventories and Orders",
     "M", "BLN$", "PCT", "311.8", "16.4", "7", 26, "08:30", 1, ["Millions of Dollars", "Percent Change"], 120, False, True),
    (8, "quorvel", "AEI", "Advance Economic Indicators", "Advance Economic Indicators: International Trade in Goods",
     "M", "BLN$", "BLN$", "-96.6", "-11.6", "8", 26, "08:30", 1, ["Millions of Dollars"], 96, False, False),
    (9, "quorvel", "FT900", "International Trade", "U.S. International Trade in Goods and Services",
     "M", "BLN$", "BLN$", "-71.5", "-9.7", "1", 5, "08:30", 1, ["Millions of Dollars"], 120, True, True),
    (10, "quorvel", "MTIS", "Business Inventories", "Manufacturing and Trade Inventories and Sales",
     "M", "BLN$", "PCT", "2,585.1", "0.0", "5", 17, "10:00", 1, ["Millions of Dollars", "Percent Change"], 96, False, False),
    (11, "quorvel", "MWTS", "Wholesale Trade", "Monthly Wholesale Trade: Sales and Inventories",
     "M", "BLN$", "PCT", "907.4", "0.1", "3", 9, "10:00", 1, ["Millions of Dollars", "Percent Change"], 96, False, False),
    (12, "quorvel", "QSS", "Quarterly Services", "Quarterly Services Survey",
     "Q", "BLN$", "PCT", "4,310.5", "1.2", "1", 10, "10:00", 1, ["Millions of Dollars", "Percent Change"], 40, True, False),
    (13, "quorvel", "ECOMM", "E-Commerce Sales", "Quarterly Retail E-Commerce Sales",
     "Q", "BLN$", "PCT", "300.2", "1.4", "9", 19, "10:00", 1, ["Millions of Dollars", "Percent Change"], 40, False, True),
    (14, "quorvel", "HV", "Homeownership Rate", "Housing Vacancies and Homeownership",
     "Q", "PCT", "%PTS", "65.0", "-0.1", "4", 28, "10:00", 5, ["Percent"], 40, False, False),
    (15, "quorvel", "QFR", "Manufacturing Profits", "Quarterly Financial Report: Manufacturing, Mining, Trade, and Selected Service Industries",
     "Q", "CP$", "CENTS", "9.6", "-0.8", "6", 9, "10:00", 1, ["Cents per Dollar of Sales"], 40, False, False),
    (16, "quorvel", "BFS", "Business Applications", "Business Formation Statistics",
     "M", "UNITS", "UNITS", "430,114", "-2,816", "0", 11, "10:00", 5, ["Applications"], 96, True, False),
    (30, "bea", "GDP", "Gross Domestic Product", "Gross Domestic Product, Advance Estimate",
     "Q", "PCT", "%PTS", "-0.5", "-2.9", "2", 26, "08:30", 1, ["Percent Change at Annual Rate"], 40, False, True),
    (31, "bea", "PIO", "Personal Income", "Personal Income and Outlays",
     "M", "PCT", "%PTS", "-0.4", "-1.2", "8", 27, "08:30", 1, ["Percent Change"], 96, False, True),
    (32, "bea", "PCE", "PCE Price Index", "Personal Consumption Expenditures Price Index",
     "M", "IDX", "PCT", "126.3", "0.1", "3", 27, "08:30", 1, ["Index 2017=100", "Percent Change"], 96, False, True),
    (33, "bea", "CP", "Corporate Profits", "Corporate Profits, Second Estimate",
     "Q", "BLN$", "BLN$", "3,203.6", "-90.6", "2", 28, "08:30", 1, ["Billions of Dollars"], 40, True, True),
]


def add_months(y, m, k):
    n = y * 12 + (m - 1) + k
    return n // 12, n % 12 + 1


def period_text(periodicity, y, m):
    """The release's period: the month two before the release, or the quarter before."""
    if periodicity == "M":
        py, pm = add_months(y, m, -1)
        return "%02d/%d" % (pm, py)
    py, pm = add_months(y, m, -3)
    return "Q%d/%d" % ((pm - 1) // 3 + 1, py)


def release_months(periodicity, count_back, count_ahead):
    step = 1 if periodicity == "M" else 3
    y, m = ANCHOR
    return [add_months(y, m, k * step) for k in range(-count_back, count_ahead + 1)]


def fmt_num(v, decimals=1):
    return ("%%.%df" % decimals) % v


def history(ind, rnd, scale=1, rows_wanted=None):
    """The history document: nper periods times `scale`, or just enough periods for
    `rows_wanted` rows (then cut to exactly that many)."""
    (dbId, source, code, short, long_, per, lunit, cunit, level, change, sym, day, hhmm,
     nreg, units, nper, wrapped, utc) = ind
    y, m = ANCHOR
    # A long series is drawn back towards its start, so that its values stay of the size
    # (and their texts of the length) of the real ones; the default set keeps its walk.
    long_series = scale > 1 or rows_wanted is not None
    if rows_wanted is not None:
        nper = -(-rows_wanted // (2 * nreg))
    else:
        nper *= scale
    labels = []
    step = 1 if per == "M" else 3
    for k in range(nper - 1, -1, -1):
        py, pm = add_months(y, m, -k * step - step)
        labels.append((MONTHS[pm - 1] if per == "M" else "Q%d" % ((pm - 1) // 3 + 1)) + str(1000 + (py - 1000) % 9000))
    regions = REGIONS[:nreg]
    base = abs(float(level.replace(",", ""))) or 1.0
    rows = []
    for g, _ in enumerate(regions):
        share = 1.0 if g == 0 else rnd.uniform(0.12, 0.38)
        for a in (0, 1):
            value = start = base * share * (1.0 if a == 0 else rnd.uniform(0.9, 1.1))
            values = []
            for t in range(len(labels)):
                value *= 1.0 + rnd.gauss(0.002, 0.02)
                if long_series:
                    value = start * (value / start) ** 0.99
                seasonal = 1.0 if a == 0 else 1.0 + 0.06 * ((t % 12) - 5.5) / 5.5
                values.append(value * seasonal)
            # Levels only, in the first unit: a chart line is one region and one adjustment,
            # so a second unit's rows there would join the levels' line.
            for t, v in enumerate(values):
                cell = fmt_num(v, 1)
                # the service writes most values as texts and some as numbers
                rows.append([0, t, a, g, cell if (t + g) % 7 else float(cell)])
    if rows_wanted is not None:
        del rows[rows_wanted:]
    doc = {
        "programCode": code,
        "dbId": str(dbId),
        "datTypeLabels": {"adjusted": "Seasonally Adjusted", "notAdjusted": "Not Seasonally Adjusted"},
        "units": units if len(units) > 1 else units[0],
        "timePeriods": labels,
        "adjusted": ["yes", "no"],
        "geoLevels": regions,
    }
    if wrapped:
        doc["data"] = rows
        return {"status": "OK", "data": doc}
    doc["data"] = rows
    return doc


def feed_item(ind):
    (dbId, source, code, short, long_, per, lunit, cunit, level, change, sym, day, hhmm,
     nreg, units, nper, wrapped, utc) = ind
    y, m = ANCHOR
    word = "rose" if not change.startswith("-") and change.strip("0.") else ("fell" if change.startswith("-") else "held at")
    highlight = ("<b>%s</b> %s %s%s in the latest release; the level stands at %s.<br/>"
                 "<i>Figures are seasonally adjusted.</i>" % (long_, word, change.lstrip("-"),
                                                              " percent" if cunit == "PCT" else "", level))
    prev = add_months(y, m, -(1 if per == "M" else 3))
    return {
        "programCode": code,
        "dbId": str(dbId),
        "programAnnotation": short,
        "title": long_,
        "indicatorAnnotation": "",
        "brHighlight": highlight if dbId % 5 else "",
        "description": "%s, %s release." % (long_, "monthly" if per == "M" else "quarterly"),
        "dateTimeReleased": "%04d-%02d-%02d %s:00" % (y, m, day, hhmm),
        "statPeriod": period_text(per, y, m),
        "comparisonStatPeriod": period_text(per, *prev),
        "change": change.replace(",", ""),
        "changeUnit": cunit,
        "value": level,
        "unitsOfMeasure": lunit,
        "link": "%s/econ/%s/current/index.html" % (BASE, code.lower()),
        "seasonallyAdjusted": "P" if dbId not in (14, 15) else "N",
        "periodicity": per,
        "displaySymbol": sym,
        "confidenceIntervals": "(+/- 0.5%)",
        "dateUpdated": "%04d-%02d-%02d %s:00" % (y, m, day, hhmm),
        "brCurrVal": level,
        "brPrevVal": level,
        "brPdfUrl": "%s/econ/%s/current/%s_current.pdf" % (BASE, code.lower(), code.lower()),
        "brXlsUrl": "%s/econ/%s/current/%s_current.xlsx" % (BASE, code.lower(), code.lower()),
        "brTxtUrl": None,
        "brUnit": lunit,
        "iCalFile": "" if dbId % 3 else "%s/calendar/%d.ics" % (BASE, dbId),
        "progamUrl": "%s/econ/%s/" % (BASE, code.lower()),
    }


VTIMEZONE = """BEGIN:VTIMEZONE\r
TZID:Eastern Standard Time\r
BEGIN:STANDARD\r
DTSTART:16011104T020000\r
RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11\r
TZOFFSETFROM:-0400\r
TZOFFSETTO:-0500\r
END:STANDARD\r
BEGIN:DAYLIGHT\r
DTSTART:16010311T020000\r
RRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3\r
TZOFFSETFROM:-0500\r
TZOFFSETTO:-0400\r
END:DAYLIGHT\r
END:VTIMEZONE\r
"""


def eastern_offset(d):
    """Hours behind universal time on that day (second Sunday of March to first Sunday of November)."""
    mar = date(d.year, 3, 8)
    mar += timedelta(days=(6 - mar.weekday()) % 7)
    nov = date(d.year, 11, 1)
    nov += timedelta(days=(6 - nov.weekday()) % 7)
    return 4 if mar <= d < nov else 5


def calendar(ind):
    (dbId, source, code, short, long_, per, lunit, cunit, level, change, sym, day, hhmm,
     nreg, units, nper, wrapped, utc) = ind
    hh, mm = (int(x) for x in hhmm.split(":"))
    out = ["BEGIN:VCALENDAR", "PRODID:-//Quorvel//Economic Indicator Calendar//EN", "VERSION:2.0",
           "CALSCALE:GREGORIAN", "METHOD:PUBLISH", "X-WR-CALNAME:%s" % long_,
           "X-WR-TIMEZONE:America/New_York"]
    text = "\r\n".join(out) + "\r\n" + VTIMEZONE
    events = []
    for (y, m) in release_months(per, 12 if per == "M" else 4, 18 if per == "M" else 6):
        start = datetime(y, m, day, hh, mm)
        end = start + timedelta(minutes=30)
        ev = ["BEGIN:VEVENT", "UID:%s-%04d%02d@calendar.quorvel.example" % (code, y, m),
              "DTSTAMP:20250101T120000Z"]
        if utc:
            off = eastern_offset(start.date())
            s = start + timedelta(hours=off)
            e = end + timedelta(hours=off)
            ev += ["DTSTART:%s" % s.strftime("%Y%m%dT%H%M%SZ"), "DTEND:%s" % e.strftime("%Y%m%dT%H%M%SZ")]
        else:
            ev += ['DTSTART;TZID="Eastern Standard Time":%s' % start.strftime("%Y%m%dT%H%M%S"),
                   'DTEND;TZID="Eastern Standard Time":%s' % end.strftime("%Y%m%dT%H%M%S")]
        ev += ["SUMMARY:%s" % long_, "DESCRIPTION:%s release for %s" % (short, period_text(per, y, m)),
               "LOCATION:%s/econ/%s/" % ("https://www.quorvel.example", code.lower()), "END:VEVENT"]
        events.append("\r\n".join(ev) + "\r\n")
    # holidays: date-only entries that carry no release
    for hy in (ANCHOR[0], ANCHOR[0] + 1):
        events.append("\r\n".join(["BEGIN:VEVENT", "UID:holiday-%d0704@calendar.quorvel.example" % hy,
                                   "DTSTAMP:20250101T120000Z", "DTSTART;VALUE=DATE:%d0704" % hy,
                                   "DTEND;VALUE=DATE:%d0705" % hy, "SUMMARY:Independence Day (no releases)",
                                   "TRANSP:TRANSPARENT", "END:VEVENT"]) + "\r\n")
    return text + "".join(events) + "END:VCALENDAR\r\n"


DEPLOY = os.path.join(HERE, "..", "..", "deploy", "sample")
SAMPLE_PORT = "{sampleServicesPort}"

# Sample logins; the peer reads them from the written documents.
LOGINS = [
    ("govdelivery", "brevanta-alerts@sample.example", "sample-alerts-password"),
    ("quorvel", "brevanta-sample", "9f2c6a41d07e3b85c4e1a9d2f60b7c3e8a5d1f42"),
    ("rud", "brevanta-rud", "sample-rud-password"),
]

# What each indicator measures, for the definition screen.
DEFINITIONS = {
    1: "The advance estimates of U.S. retail and food services sales are based on a subsample of about 5,000 retail businesses and are released about two weeks after the end of the reference month. Estimates are adjusted for seasonal variation, holiday and trading-day differences, but not for price changes.",
    2: "The full report on manufacturers' shipments, inventories and orders gives monthly estimates of the value of shipments, new orders, unfilled orders and end-of-month inventories for domestic manufacturing establishments, for durable and nondurable goods industries.",
    3: "Construction spending is the total value of construction work done in the United States in the month, covering private residential, private nonresidential and public construction. Monthly estimates are given at a seasonally adjusted annual rate.",
    4: "A housing unit is started when excavation begins for the footings or foundation of the building. Housing starts are given at a seasonally adjusted annual rate, in thousands of units, for the nation and the four census regions. See the <a href=\"https://www.quorvel.example/construction/nrc/definitions/\">definitions</a> of the survey.",
    5: "Building permits count the new privately-owned housing units authorized by building permits in the roughly 20,000 permit-issuing places of the country, at a seasonally adjusted annual rate, in thousands of units.",
    252: "New home sales count the houses for which a sales contract was signed or a deposit accepted during the month, whatever the stage of construction. Sales are given at a seasonally adjusted annual rate, together with the median and average sales prices.",
    7: "The advance report on durable goods gives early estimates of new orders, shipments, unfilled orders and inventories for manufacturers of goods meant to last three years or more, such as machinery, vehicles, aircraft and electronics.",
    8: "The advance economic indicators report gives early monthly estimates of the international trade balance in goods and of wholesale and retail inventories, about a week before the full reports.",
    9: "The international trade report gives the monthly value of U.S. exports and imports of goods and services and the resulting trade balance, on a balance of payments basis, seasonally adjusted. A negative balance is a deficit.",
    10: "Manufacturing and trade inventories and sales combine the monthly estimates of manufacturers, merchant wholesalers and retailers into the total business sales, the end-of-month inventories and the inventories-to-sales ratio.",
    11: "Monthly wholesale trade estimates the sales and end-of-month inventories of merchant wholesalers, excluding manufacturers' sales branches and offices, in current dollars and seasonally adjusted.",
    12: "The quarterly services survey estimates the operating revenue of selected service industries, such as information, professional and technical services, administrative support, hospitals and nursing facilities.",
    13: "Quarterly retail e-commerce sales are the sales of goods and services for which the buyer places the order or agrees on the price over an online system. The estimate is given beside total retail sales and as a percent of it.",
    14: "The homeownership rate is the share of occupied housing units that are occupied by their owners, from the quarterly housing vacancy survey. Changes are shown in percentage points.",
    15: "The quarterly financial report gives the after-tax profits of manufacturing corporations with assets of $250,000 and over, shown as cents of profit per dollar of sales.",
    16: "Business applications are the applications for an Employer Identification Number filed with the tax authority for a new business, an early sign of business formation, seasonally adjusted.",
    30: "Gross domestic product is the value of the final goods and services produced in the country, the broadest measure of economic activity. The advance estimate gives the change from the preceding quarter at a seasonally adjusted annual rate.",
    31: "Personal income is the income that people receive from wages, proprietors' income, rents, interest, dividends and government benefits. Changes are given in percent from the preceding month, seasonally adjusted.",
    32: "The price index for personal consumption expenditures measures the prices that people living in the country pay for goods and services, with 2017 equal to 100.",
    33: "Corporate profits from current production, with inventory valuation and capital consumption adjustments, are given in billions of dollars at a seasonally adjusted annual rate.",
}


def cdata(text):
    return "<![CDATA[%s]]>" % text


def period_covered(ind):
    per, day = ind[5], ind[11]
    if per == "Q":
        return 3
    return 2 if day <= 5 else 1


def config_xml(version, services, indicators, note):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- %s -->" % note,
           "<!-- Addresses: \"%s\" stands for the port of the sample services (setting sampleServicesPort)."
           " The data services keep a path segment ending in \".gov\", so a signed address carries the"
           " same signed part as on the agency's hosts. -->" % SAMPLE_PORT,
           "<config>", "  <version>%s</version>" % version, "  <services>"]
    for type_, source, path in services:
        out.append('    <service type="%s" source="%s">' % (type_, source))
        out.append("      <link>http://127.0.0.1:%s%s</link>" % (SAMPLE_PORT, path))
        out.append("    </service>")
    out.append("  </services>")
    out.append("  <logins>")
    for source, user, password in LOGINS:
        out.append('    <login source="%s">' % source)
        out.append("      <username>%s</username>" % user)
        out.append("      <password>%s</password>" % password)
        out.append("      <key></key>")
        out.append("    </login>")
    out.append("  </logins>")
    out.append("  <indicatorcontent>")
    for ind in indicators:
        dbId, code, short = ind[0], ind[2], ind[3]
        out.append('    <indicator dbId="%d">' % dbId)
        out.append("      <definition>%s</definition>" % cdata(DEFINITIONS[dbId]))
        out.append("      <facebookPostTemplate>%s</facebookPostTemplate>" % cdata(
            "%s: the latest release shows %s at &changeValue, &changeDirection &changePercent%% from the previous period." % (short, short.lower())))
        out.append("      <twitterPostTemplate>%s</twitterPostTemplate>" % cdata(
            "#%s &changeDirection &changePercent%% to &changeValue" % short.replace(" ", "").replace("-", "")))
        out.append("      <linkURL>https://www.quorvel.example/econ/%s/</linkURL>" % code.lower())
        out.append("      <periodCovered>%d</periodCovered>" % period_covered(ind))
        out.append("    </indicator>")
    out.append("  </indicatorcontent>")
    out.append("  <aboutcontent>%s</aboutcontent>" % cdata(
        "Brevanta keeps you up to date on the economic indicators of the Quorvel statistics agency."))
    out.append("</config>")
    return "\n".join(out) + "\n"


def write_deployment():
    subscription = [
        ("addSubscription", "govdelivery", "/api/account/brevanta/subscribers.xml"),
        ("subscriberTopics", "govdelivery", "/api/account/brevanta/subscribers/{hash}/topics.xml"),
    ]
    normal = [
        ("indicators", "quorvel", "/data.quorvel.gov/indicators"),
        ("indicators", "bea", "/data.bea.gov/indicators"),
        ("historical", "quorvel", "/data.quorvel.gov/history"),
        ("historical", "bea", "/data.bea.gov/history"),
        ("mapExternalsToIndicatorDbId", "quorvel", "/data.quorvel.gov/mapping"),
    ] + subscription
    # the test copy reads the agency's own feed in its XML form
    test = [
        ("indicators", "quorvel", "/data.quorvel.gov/indicators.xml"),
        ("historical", "quorvel", "/data.quorvel.gov/history"),
        ("mapExternalsToIndicatorDbId", "quorvel", "/data.quorvel.gov/mapping"),
    ] + subscription
    with open(os.path.join(DEPLOY, "config.xml"), "w") as f:
        f.write(config_xml("1.70.1", normal, INDICATORS, "Configuration of the sample deployment."))
    with open(os.path.join(DEPLOY, "config-test.xml"), "w") as f:
        f.write(config_xml("1.70.1", test, [i for i in INDICATORS if i[1] == "quorvel"],
                           "Test configuration of the sample deployment: the agency's own indicators, XML feed."))


def history_rows_option(text):
    dbId, sep, rows = text.partition("=")
    try:
        if sep and int(dbId) in [i[0] for i in INDICATORS] and int(rows) >= 0:
            return int(dbId), int(rows)
    except ValueError:
        pass
    raise argparse.ArgumentTypeError("expected DBID=ROWS with the dbId of a sample indicator, not %r" % text)


def main():
    parser = argparse.ArgumentParser(description="Writes the sample services' data files.")
    parser.add_argument("--out", default=DATA,
                        help="directory for the data files (default: the sample services' own, which also "
                             "rewrites the sample deployment's configuration documents)")
    parser.add_argument("--scale", type=int, default=1, help="every history this many times as long (default 1)")
    parser.add_argument("--history-rows", type=history_rows_option, action="append", default=[],
                        metavar="DBID=ROWS", help="that indicator's history exactly ROWS rows long (repeatable)")
    args = parser.parse_args()
    if args.scale < 1:
        parser.error("--scale must be 1 or more")
    rows_of = dict(args.history_rows)
    out = os.path.abspath(args.out)

    rnd = random.Random(20250617)
    for sub in ("feed", "history", "calendar"):
        os.makedirs(os.path.join(out, sub), exist_ok=True)
    feeds = {}
    mapping = []
    for ind in INDICATORS:
        dbId, source = ind[0], ind[1]
        feeds.setdefault(source, []).append(feed_item(ind))
        with open(os.path.join(out, "history", "%d.json" % dbId), "w") as f:
            json.dump(history(ind, rnd, args.scale, rows_of.get(dbId)), f, separators=(",", ":"))
        with open(os.path.join(out, "calendar", "%d.ics" % dbId), "w", newline="") as f:
            f.write(calendar(ind))
        mapping.append({
            "dbId": str(dbId) if dbId % 2 else dbId,
            "programCode": ind[2],
            "govDeliveryCode": "USQUORVEL_%d" % (100 + dbId) if source == "quorvel" else "USBEA_%d" % (100 + dbId),
            "calendarWizUrl": "%s/calendar/%d.ics" % (BASE, dbId),
        })
    for source, items in feeds.items():
        with open(os.path.join(out, "feed", "%s.json" % source), "w") as f:
            json.dump(items, f, indent=1)
    with open(os.path.join(out, "mapping.json"), "w") as f:
        json.dump(mapping, f, indent=1)
    if out == os.path.abspath(DATA):
        write_deployment()


if __name__ == "__main__":
    main()
