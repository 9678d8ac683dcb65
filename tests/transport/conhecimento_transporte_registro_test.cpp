// The stored CT-e as its window reads it: an older row's status stops the save with its status
// named, a never-generated CT-e shows no access key, and a copy shows its origin's key read from
// the origin row at every reading.

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/umov_conhecimento_transporte.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <string>

namespace zx::test {
namespace {

using transporte::Tfrmmov_conhecimento_transporte;

class ConhecimentoTransporteRegistroTest : public GeraCteTest {
protected:
    void SetUp() override {
        GeraCteTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENQUADRAMENTO_TRIBUTARIO) VALUES "
            "(501, 'MÓVEIS SÃO JOSÉ LTDA', 'Simples Nacional')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENQUADRAMENTO_TRIBUTARIO) VALUES "
            "(502, 'LOJA DE CAMPINAS LTDA', 'Lucro Real ou Presumido')");
        empresa("ESTADO = 'SP', SERIE_CTE = 1");
        numero_documento = 0;
        serie_documento.clear();
        mensagens();
    }
    void TearDown() override {
        numero_documento = 0;
        serie_documento.clear();
        GeraCteTest::TearDown();
    }
    static std::unique_ptr<Tfrmmov_conhecimento_transporte> abre() {
        auto j = std::make_unique<Tfrmmov_conhecimento_transporte>();
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }
    void gravaCte(int numero, ColunasCte sobre = {}) {
        sobre.emplace_back("REMETENTE", 501);
        sobre.emplace_back("DESTINATARIO", 502);
        grava_cte(numero, sobre, {});
        if (banco().inTransaction()) {
            banco().defaultTransaction().commit();
        }
    }
    static void mostra(Driver& d, int numero) {
        d.digita(QStringLiteral("edtnumero"), QString::number(numero));
        d.foca(QStringLiteral("edtremetente"));
    }
};

// Older paper rows hold words that are not the CT-e's: "Alterar" opens them, their save stops at
// the status, named, and nothing is written.
TEST_F(ConhecimentoTransporteRegistroTest, AnOlderRowsStatusStopsTheSaveWithItsStatusNamed) {
    for (const char* status : {"Faturada", "Pendente", "Cancelada", "CTE Enviada"}) {
        SCOPED_TRACE(status);
        executa("DELETE FROM MOV_IT_CONHECIMENTO_VALOR");
        executa("DELETE FROM MOV_CONHECIMENTO_TRANSPORTE");
        gravaCte(5, {{"STATUS", status}, {"PRODUTO_PREDOMINANTE", "MÓVEIS"}});
        auto j = abre();
        Driver d(j.get());
        mostra(d, 5);
        d.clica(QStringLiteral("btnalterar"));
        EXPECT_EQ(mensagens(), QStringList());
        d.digita(QStringLiteral("edtproduto_predominante"), QStringLiteral("CADEIRAS"));
        messages().answers = {false, false};
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: Conhecimento de Transporte com Status \"") +
                              QString::fromUtf8(status) +
                              QStringLiteral("\". Impossível Alterar o Registro.")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS, PRODUTO_PREDOMINANTE FROM "
                                        "MOV_CONHECIMENTO_TRANSPORTE WHERE NUMERO = 5")),
                  QStringList{QString::fromUtf8(status) + QStringLiteral("|MÓVEIS")});
        j->cabecalho().cancel();
    }
}

// The access key shown is the stored file name's first 44 characters: none before the
// generation; a copy shows its origin's key, read from the origin row each time it is shown.
TEST_F(ConhecimentoTransporteRegistroTest, TheKeysShownAreReadFromTheRowsAtEveryReading) {
    const std::string chave7 = chave_cte_teste(57, "11222333000181", 7);
    const std::string chave7b = chave_cte_teste(57, "11222333000181", 77);
    gravaCte(7, {{"STATUS", "CTE Autorizada"},
                 {"IDENTIFICACAO_ARQUIVO_XML_CTE", (chave7 + "-cte.xml").c_str()}});
    gravaCte(8, {{"SERIE_CONHECIMENTO_ORIGEM", 1}, {"NUMERO_CONHECIMENTO_ORIGEM", 7}});
    auto j = abre();
    Driver d(j.get());
    mostra(d, 8);
    EXPECT_EQ(d.texto(QStringLiteral("edtchave_acesso")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtchave_acesso_origem")), QString::fromStdString(chave7));
    mostra(d, 7);
    EXPECT_EQ(d.texto(QStringLiteral("edtchave_acesso")), QString::fromStdString(chave7));
    EXPECT_EQ(d.texto(QStringLiteral("edtchave_acesso_origem")), QString());

    // The origin's file named anew elsewhere: the copy shows the new key when shown again.
    executa(("UPDATE MOV_CONHECIMENTO_TRANSPORTE SET IDENTIFICACAO_ARQUIVO_XML_CTE = '" + chave7b +
             "-cte.xml' WHERE NUMERO = 7")
                .c_str());
    if (banco().inTransaction()) {
        banco().defaultTransaction().commit();
    }
    mostra(d, 8);
    EXPECT_EQ(d.texto(QStringLiteral("edtchave_acesso_origem")), QString::fromStdString(chave7b));
}

}  // namespace
}  // namespace zx::test
