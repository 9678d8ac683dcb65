// The customer's open titles in text mode keep accented letters: the file is written in
// WIN1252, as every other text-mode document, and the viewer shows the name as typed.

#include "finance/receivables/fixture_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/uglobal.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Prints a customer's open titles through the receivables screens and follows the accented names
// to both ends: the text viewer and the bytes of the output file. SetUp puts the accents into the
// customer and company rows, lays out a temporary server folder holding the document's text file,
// and points the session globals at one title and at a file in place of the printer port. The test
// then drives the windows and reads that file back. The globals outlive the fixture, so TearDown
// restores the two paths it replaced.
class TitulosAbertoAcentosTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or skip in the base SetUp returns from that function alone, so without
        // this check the statements below would run on a half-built fixture.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        executa("UPDATE CAD_PESSOA SET NOME = 'JOÃO AÇÚCAR', ENDERECO = 'RUA DA CONCEIÇÃO' WHERE CADASTRO = 12");
        empresa("NOME = 'COMÉRCIO SÃO JOSÉ LTDA'");
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("docs")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZX_DOCS_DIR "/titulo_em_aberto_cliente.txt"),
                                dir_.filePath(QStringLiteral("docs/titulo_em_aberto_cliente.txt"))));
        // Both globals are kept before they are overwritten; TearDown puts them back before the
        // base fixture's own teardown.
        servidor_ = diretorio_servidor;
        porta_ = porta_lpt1;
        diretorio_servidor = dir_.path();
        // The printer port becomes a plain file, which the test opens under the same global once
        // the windows have closed.
        porta_lpt1 = dir_.filePath(QStringLiteral("titulos.txt"));
        documento_referencia = QStringLiteral("001");
        tipo_documento = QStringLiteral("NF");
        cliente_selecionado = kCliente;
        numero_documento = 345;
        serie_documento = QStringLiteral("7");
        data_pagamento = kHoje;
        valor_juros_calculado = 2;
        numero_recibo = -1;
    }
    void TearDown() override {
        diretorio_servidor = servidor_;
        porta_lpt1 = porta_;
        ContasReceberTest::TearDown();
    }

    QTemporaryDir dir_;
    QString servidor_, porta_;
};

TEST_F(TitulosAbertoAcentosTest, TextModeWritesTheNamesInWin1252) {
    TituloTeste t;
    t.numero = 345;
    t.serie = QStringLiteral("7");
    titulo(t);

    auto j = criaTela(QStringLiteral("frmmov_contas_receber_opcao_impressao"));
    ASSERT_NE(j, nullptr);
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    d.clica(QStringLiteral("rbtitulos_aberto"));
    QString visto;
    // The handlers are taken in the order the windows open: the first picks text mode and
    // confirms, the second copies the viewer's text out while that window still exists.
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnselecionar")); },
                                           {[](Driver& destino) {
                                                destino.clica(QStringLiteral("cbdos"));
                                                destino.clica(QStringLiteral("btnok"));
                                            },
                                            [&](Driver& v) {
                                                visto = v.controle<QPlainTextEdit>(QStringLiteral("mmtexto"))
                                                            ->toPlainText();
                                            }});
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmvisualiza_texto")}));
    EXPECT_TRUE(visto.contains(QStringLiteral("12 - JOÃO AÇÚCAR"))) << visto.toStdString();

    // The bytes themselves, spelled out in WIN1252: Ã C3, Ç C7, Ú DA, É C9.
    QFile f(porta_lpt1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The literal is split before CAR because a hex escape takes in each hex digit that follows: C
    // and A would be read as part of \xDA.
    EXPECT_TRUE(bytes.contains(QByteArray("12 - JO\xC3O A\xC7\xDA" "CAR")));
    EXPECT_TRUE(bytes.contains(QByteArray("RUA DA CONCEI\xC7\xC3O")));
    EXPECT_TRUE(bytes.contains(QByteArray("COM\xC9RCIO S\xC3O JOS\xC9 LTDA")));
    // Ã is C3 83 in UTF-8, while in WIN1252 the C3 stands alone and is followed here by the letter
    // O.
    EXPECT_FALSE(bytes.contains(QByteArray("\xC3\x83")));  // never UTF-8
    EXPECT_TRUE(bytes.contains("\r\n"));
}

}  // namespace
}  // namespace zx::test
