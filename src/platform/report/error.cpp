/*
 * Carries user messages through std::runtime_error as UTF-8, so accented text given as a QString
 * comes back intact from message().
 */
#include "platform/report/error.h"

#include <QString>

namespace zx::report {

Error::Error(const QString& message) : std::runtime_error(message.toStdString()) {}

QString Error::message() const {
    return QString::fromUtf8(what());
}

EmptyReport::EmptyReport()
    : Error(QStringLiteral(
          "Não existem dados a serem exibidos no relatório. Verifique a sua seleção...")) {}

}  // namespace zx::report
