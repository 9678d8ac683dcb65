#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "fiscal/nfe/nfe.h"
#include "platform/report/report_fixtures.h"

namespace zx::fiscal::testes {

using report::testing::pdfInfo;
using report::testing::pdfText;
using report::testing::runTool;

// Reads one of the documents under tests/fixtures/danfe.
std::unique_ptr<TNFe> LeFixture(const QString& arquivo);

// Renders a page of a PDF and returns what zbarimg decodes on it ("CODE-128:...", "QR-Code:...").
QStringList CodigosNaPagina(const QString& pdf, int pagina, int dpi = 200);

}  // namespace zx::fiscal::testes
