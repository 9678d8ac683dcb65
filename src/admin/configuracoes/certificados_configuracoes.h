#pragma once
// The certificate chooser of the settings window: the certificates of the store (serial number,
// holder, validity), the serial number of the one chosen, empty when the user cancels.

#include <QString>

class QWidget;

namespace zx::admin {

QString escolhe_certificado(QWidget* pai);

}  // namespace zx::admin
