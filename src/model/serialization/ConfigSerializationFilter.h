#pragma once

#include "model/vo/ConfigVO.h"

#include <QByteArray>
#include <QVariant>
#include <optional>

// Reads a configuration document (root "config"; sections found by name among the root's
// children, in any order). Missing values give the empty text, or 0 for numbers; a
// missing section gives an empty list.
class ConfigSerializationFilter
{
public:
    // nullopt when the text is not a well-formed document with the root "config".
    static std::optional<ConfigVO> read(const QByteArray &text, QString *error = nullptr);
    // The endpoint's reader of the remote document: an answer that is not a text, or
    // cannot be read, gives an empty ConfigVO.
    static ConfigVO deserializeResult(const QVariant &answer);
};
