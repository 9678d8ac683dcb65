/*
 * Runs a purchase report window the way a user would and returns the text of the PDF it prints.
 * Setup points the global printer settings at a file in a temporary folder, imprime drives the
 * window and reads that file back, and teardown clears the settings. The base setup has to run
 * first.
 */
#include "purchasing/relatorio_compra_fixture.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "purchasing/telas_compras.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>

namespace zx::test {

void RelatorioCompraTest::SetUp() {
    NotaCompraTest::SetUp();
    // A fatal failure or a skip in the base setup returns from that function alone, so it is
    // checked here before more is built on it.
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    registra_telas_compras();
    pausa_final_barra_progresso = 0;
    empresa("NOME = 'COMERCIAL MODELO LTDA'");
    forms::impressora_relatorios = {};
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("relatorio.pdf"));
}

void RelatorioCompraTest::TearDown() {
    forms::impressora_relatorios = {};
    NotaCompraTest::TearDown();
}

QString RelatorioCompraTest::imprime(const QString& tela,
                                     const std::function<void(Driver&)>& marca) {
    // A PDF left by an earlier call would otherwise pass for this one's output.
    QFile::remove(forms::impressora_relatorios.outputFile);
    std::unique_ptr<QDialog> j = criaTela(tela);
    EXPECT_TRUE(dynamic_cast<forms::JanelaRelatorio*>(j.get())) << tela.toStdString();
    if (!j) {
        return {};
    }
    Driver d(j.get());
    if (marca) {
        marca(d);
    }
    comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }, {[](Driver& p) {
                   p.clica(QStringLiteral("rbImpressora"));
                   p.controle<QComboBox>(QStringLiteral("cbtipo_papel_impressora"))
                       ->setCurrentText(QStringLiteral("Folha A4"));
                   p.clica(QStringLiteral("btnok"));
               }});
    // A run stopped by a message leaves no file, and the empty text tells the tests so.
    if (!QFile::exists(forms::impressora_relatorios.outputFile)) {
        return {};
    }
    return report::testing::pdfText(forms::impressora_relatorios.outputFile);
}

// The role column gets '2', which means yes.
void RelatorioCompraTest::pessoa(int codigo, const char* nome, const char* papel) {
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
        "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, " +
        std::string(papel) + ") VALUES (" + std::to_string(codigo) + ", '1', '1', '1', '" + nome +
        "', '2')");
}

}  // namespace zx::test
