// The CT-e OS issuance window: the ICMS a Simples Nacional company bears for a taker of "Lucro
// Real ou Presumido", and the question asked before a bill with changes is closed.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"
#include "transport/telas_transporte.h"
#include "transport/umov_conhecimento_transporte_os.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>

#include <memory>
#include <string>

namespace zx::test {
namespace {

using transporte::Tfrmmov_conhecimento_transporte_os;

// Drives the issuance window by typed fields and button clicks, then reads the resulting header
// columns, the recorded messages and the stored rows. SetUp writes the cities, rates, nature and
// takers and reloads the session; after that abre() gives each case a fresh window and a Driver
// types into it. Messages pile up until mensagens() reads them, so a test empties them before an
// action whose messages it compares whole. Answers to questions must be queued before the click or
// close that asks them.
const QString kTelaCteOsIcms = QStringLiteral("frmmov_conhecimento_transporte_os");

// Fixture whose nature has INCIDE_ICMS '1', the value that bears no ICMS, so an amount above zero
// can come only from the Simples Nacional rule under test.
class ConhecimentoTransporteOsIcmsTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function. Without
        // this check the statements below would still run on a database that was not prepared.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Both takers live in the company's own state, SP, and differ in ENQUADRAMENTO_TRIBUTARIO,
        // which leaves 12 as the only state rate that can show up.
        for (const char* sql : {
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3550308, 'SAO "
                 "PAULO', 'SP')",
                 "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('000', "
                 "'TRIBUTADA')",
                 "UPDATE OR INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                 "INCIDE_ICMS, TRIBUTO_ICMS) VALUES (1, '5.357.01', 'TRANSPORTE DE PASSAGEIROS', "
                 "'1', '000')",
                 "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, "
                 "ALIQUOTA_ICMS) VALUES ('SP', 'SAO PAULO', 12) MATCHING (ESTADO)",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, CNPJ_CPF, IE_RG, "
                 "ENQUADRAMENTO_TRIBUTARIO) VALUES (620, 'INDUSTRIA LUCRO REAL SA', 3550308, "
                 "'22.333.444/0001-55', '111.222.333.444', 'Lucro Real ou Presumido')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, CNPJ_CPF, IE_RG, "
                 "ENQUADRAMENTO_TRIBUTARIO) VALUES (621, 'PADARIA SIMPLES ME', 3550308, "
                 "'33.444.555/0001-66', '111.222.333.555', 'Simples Nacional')",
             }) {
            executa(sql);
        }
        // The inside and outside natures are the same code, so the taker's state cannot change
        // which nature the window proposes.
        empresa(
            "ESTADO = 'SP', SERIE_CTE_OS = 3, NUMERO_TAF = '123456789012', "
            "CFOP_CTE_OS_INTERNA = '5.357.01', CFOP_CTE_OS_EXTERNA = '5.357.01'");
        // These globals outlive a test, so they are reset here and again in TearDown.
        numero_documento = 0;
        serie_documento.clear();
        // criaTela finds a window by its name, so registration has to come before the first
        // abre().
        zx::registra_telas_transporte();
        // Drops whatever setup recorded; the tests compare complete message lists.
        mensagens();
    }
    void TearDown() override {
        numero_documento = 0;
        serie_documento.clear();
        JanelaTest::TearDown();
    }
    void empresa(const std::string& atribuicoes) {
        // The update must come before the reload, or the session would keep the old company
        // values.
        executa("UPDATE CAD_EMPRESA SET " + atribuicoes + " WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }
    static std::unique_ptr<Tfrmmov_conhecimento_transporte_os> abre() {
        numero_documento = 0;
        std::unique_ptr<QDialog> t = criaTela(kTelaCteOsIcms);
        // Ownership moves from the generic dialog pointer to the typed one, which gives the tests
        // cabecalho(). The caller's Driver is declared after the window and so is destroyed before
        // it.
        auto j = std::unique_ptr<Tfrmmov_conhecimento_transporte_os>(
            dynamic_cast<Tfrmmov_conhecimento_transporte_os*>(t.release()));
        j->show();
        // Keyboard focus needs an active window, and the pending show and focus events must be
        // handled before typing starts.
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }
    static double valor(Tfrmmov_conhecimento_transporte_os& j, const char* nome) {
        const db::Field& f = j.cabecalho().fieldByName(nome);
        // Null reads as 0.0, so an expected zero accepts an empty column as well as a stored 0.
        return f.isNull() ? 0.0 : f.asFloat();
    }
};

// A nature that bears no ICMS: only a Simples Nacional company with a rate of its own bears it,
// and only for a taker of "Lucro Real ou Presumido", at the state's rate on the whole total.
TEST_F(ConhecimentoTransporteOsIcmsTest, ASimplesCompanyBearsIcmsOnlyForALucroRealTaker) {
    struct Caso {
        const char* nome;
        const char* regime;  // REGIME_TRIBUTARIO_NOTA_VENDA: "1" Simples Nacional
        double aliquota_simples;
        const char* tomador;
        double aliquota, base, icms;
    };
    // The first case meets all three conditions and each later one breaks a single one: the taker,
    // the company's own rate, the regime. The own rate of 3 only opens the rule: 150 at the
    // state's 12 % gives 18, where 3 % would give 4.5.
    const Caso casos[] = {
        {"Simples, taker of Lucro Real", "1", 3.0, "620", 12.0, 150.0, 18.0},
        {"Simples, taker of the Simples", "1", 3.0, "621", 0.0, 0.0, 0.0},
        {"Simples without a rate of its own", "1", 0.0, "620", 0.0, 0.0, 0.0},
        {"outside the Simples", "3", 3.0, "620", 0.0, 0.0, 0.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa(std::string("REGIME_TRIBUTARIO_NOTA_VENDA = '") + c.regime +
                "', ALIQUOTA_ICMS_SIMPLES_NACIONAL = " + std::to_string(c.aliquota_simples));
        auto j = abre();
        Driver d(j.get());
        d.digita(QStringLiteral("edttomador"), QString::fromLatin1(c.tomador));
        d.foca(QStringLiteral("edtplaca"));
        d.digita(QStringLiteral("edtfrete_valor"), QStringLiteral("140"));
        d.digita(QStringLiteral("edtvalor_outros"), QStringLiteral("10"));
        // Taking the focus off the last value typed lets the window finish its calculation before
        // the columns are read.
        d.foca(QStringLiteral("edtplaca"));
        EXPECT_DOUBLE_EQ(valor(*j, "TOTAL"), 150.0);
        EXPECT_DOUBLE_EQ(valor(*j, "ALIQUOTA_ICMS"), c.aliquota);
        EXPECT_DOUBLE_EQ(valor(*j, "BASE_ICMS"), c.base);
        EXPECT_DOUBLE_EQ(valor(*j, "VALOR_ICMS"), c.icms);
        // The bill has unsaved changes, so closing asks; the "Sim" must already be waiting. The
        // question is dropped afterwards so it does not reach the next case.
        messages().answers = {true};
        j->close();
        QCoreApplication::processEvents();
        mensagens();
    }
}

// A new bill with something typed, or a stored one changed, asks before it closes; "Não"
// keeps the window open with what was typed, "Sim" closes it writing nothing.
TEST_F(ConhecimentoTransporteOsIcmsTest, ClosingWithChangesAsksAndNoKeepsTheWindowOpen) {
    // Compared whole, with the "Confirmação: " prefix and the two carriage returns between the
    // sentences.
    const QString inclusao = QStringLiteral(
        "Confirmação: O Sistema Detectou que o Conhecimento de Transporte não foi Salvo.\r\r"
        "Desejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    const QString alteracao = QStringLiteral(
        "Confirmação: O Sistema Detectou que os Dados do Conhecimento de Transporte foram "
        "Alterados.\r\rDesejas Realmente Sair da Tela e Desfazer as Alterações ?");
    // Stored once, before both passes: the "stored" pass edits it, and the last query uses it to
    // prove that neither pass wrote anything.
    executa(
        "INSERT INTO MOV_CTE_OS (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, TOMADOR, NOME_TOMADOR, "
        "DESCRICAO_SERVICO) VALUES (1, 3, 7, CURRENT_DATE, 'CTE Pendente', 620, "
        "'INDUSTRIA LUCRO REAL SA', 'FRETAMENTO')");
    for (bool existente : {false, true}) {
        SCOPED_TRACE(existente ? "stored" : "new");
        auto j = abre();
        Driver d(j.get());
        if (existente) {
            // Leaving the number field loads bill 7, and "Alterar" then opens it for change.
            // Messages from these steps are dropped before the closing question is compared.
            d.digita(QStringLiteral("edtnumero"), QStringLiteral("7"));
            d.foca(QStringLiteral("edtplaca"));
            d.clica(QStringLiteral("btnalterar"));
            mensagens();
        }
        d.digita(QStringLiteral("edtdescricao_servico"), QStringLiteral("EXCURSAO"));
        d.foca(QStringLiteral("edtplaca"));
        messages().answers = {false};
        d.clica(QStringLiteral("btnsair"));
        QCoreApplication::processEvents();
        EXPECT_EQ(mensagens(), QStringList{existente ? alteracao : inclusao});
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_servico")), QStringLiteral("EXCURSAO"));
        // The window is still open with its changes, so the same question comes a second time and
        // is now answered "Sim".
        messages().answers = {true};
        d.clica(QStringLiteral("btnsair"));
        QCoreApplication::processEvents();
        EXPECT_EQ(mensagens(), QStringList{existente ? alteracao : inclusao});
        EXPECT_FALSE(j->isVisible());
    }
    // One unchanged row shows both results: the new bill was not inserted and EXCURSAO did not
    // replace FRETAMENTO in bill 7.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, DESCRICAO_SERVICO FROM MOV_CTE_OS")),
              QStringList{QStringLiteral("7|FRETAMENTO")});
}

}  // namespace
}  // namespace zx::test
