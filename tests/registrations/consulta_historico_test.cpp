// The audit-log lookup: Ctrl+H on a record lists that record's audit rows of that screen,
// filtered by dates, status and user; bad dates are refused before anything is read.

#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/leituras_tabela.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zx {
namespace {

using test::Driver;

class ConsultaHistoricoTest : public test::CadastroTest {
protected:
    // Saves descriptions as new business lines (codes 1, 2, ...), then changes line 1.
    void gravaRamos(Driver& d) {
        for (const char* descricao : {"PESCA", "CACA"}) {
            d.digita(QStringLiteral("edtdescricao"), QString::fromLatin1(descricao));
            d.clica(QStringLiteral("btngravar"));
        }
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
        d.foca(QStringLiteral("edtdescricao"));
        d.clica(QStringLiteral("btnalterar"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("PESCA ESPORTIVA"));
        d.clica(QStringLiteral("btngravar"));
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
        d.foca(QStringLiteral("edtdescricao"));
    }
    // The statuses of the rows the audit window shows, walked with its navigator.
    static QStringList statuses(Driver& h) {
        QStringList l;
        h.clica(QStringLiteral("btnprimeiro"));
        QString anterior;
        for (int i = 0; i < 10; ++i) {
            const QString atual = h.texto(QStringLiteral("edtstatus")) + QLatin1Char('|') +
                                  h.controle<QPlainTextEdit>(QStringLiteral("metexto"))->toPlainText();
            if (atual == anterior || h.texto(QStringLiteral("edtstatus")).isEmpty()) {
                break;
            }
            l << h.texto(QStringLiteral("edtstatus"));
            anterior = atual;
            h.clica(QStringLiteral("btnproximo"));
        }
        return l;
    }
};

TEST_F(ConsultaHistoricoTest, CtrlHListsTheShownRecordsRowsFilteredOnRequest) {
    executa("DELETE FROM CAD_RAMO_ATIVIDADE");
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    gravaRamos(d);
    ASSERT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("PESCA ESPORTIVA"));
    // Another screen's rows with the same key never show.
    historico().execute("INSERT INTO HISTORICO_SISTEMA (EMPRESA, NUMERO, TELA_SISTEMA, STATUS, TEXTO) VALUES "
                        "(1, 999, -5, 'Inclusão', '                      [CADASTRO] = [1]')");
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QStringList vistas = test::comJanelas(
        [&] { d.tecla(Qt::Key_H, Qt::ControlModifier); },
        {[&](Driver& h) {
            EXPECT_EQ(h.janela()->windowTitle(), QStringLiteral("Consulta do Histórico do Sistema"));
            // Nothing read before "Filtrar".
            EXPECT_EQ(h.texto(QStringLiteral("edtstatus")), QString());
            h.clica(QStringLiteral("btnfiltrar"));
            EXPECT_EQ(statuses(h), (QStringList{QStringLiteral("Inclusão"), QStringLiteral("Alteração")}));
            EXPECT_TRUE(h.controle<QPlainTextEdit>(QStringLiteral("metexto"))->toPlainText().contains(
                QStringLiteral("[CADASTRO] = [1]")));
            EXPECT_EQ(h.texto(QStringLiteral("edtnome_usuario")), QStringLiteral("ADMINISTRADOR DO SISTEMA"));
            // Status filter.
            h.controle<QComboBox>(QStringLiteral("cbstatus"))->setCurrentIndex(2);
            h.clica(QStringLiteral("btnfiltrar"));
            EXPECT_EQ(statuses(h), QStringList{QStringLiteral("Alteração")});
            // Dates: today's rows; yesterday's none; only the final date is refused.
            h.controle<QComboBox>(QStringLiteral("cbstatus"))->setCurrentIndex(0);
            h.digita(QStringLiteral("edtdata_inicial"), hoje);
            h.digita(QStringLiteral("edtdata_final"), hoje);
            h.clica(QStringLiteral("btnfiltrar"));
            EXPECT_EQ(statuses(h).size(), 2);
            const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
            h.digita(QStringLiteral("edtdata_final"), ontem);
            h.clica(QStringLiteral("btnfiltrar"));
            EXPECT_EQ(statuses(h), QStringList());
            h.controle<QLineEdit>(QStringLiteral("edtdata_inicial"))->clear();
            h.clica(QStringLiteral("btnfiltrar"));
            EXPECT_EQ(test::mensagens(),
                      QStringList{QStringLiteral("Atenção: Data Inicial não Informado ou Inválido. Verifique...")});
            h.digita(QStringLiteral("edtdata_inicial"), hoje);
            h.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/02/2020"));
            h.clica(QStringLiteral("btnfiltrar"));
            EXPECT_EQ(test::mensagens(),
                      QStringList{QStringLiteral("Atenção: Data Final não Informado ou Inválido. Verifique...")});
            // User filter: an unknown code is cleared; the administrator keeps its rows.
            h.controle<QLineEdit>(QStringLiteral("edtdata_inicial"))->clear();
            h.controle<QLineEdit>(QStringLiteral("edtdata_final"))->clear();
            h.digita(QStringLiteral("edtusuario_sistema"), QStringLiteral("77"));
            h.foca(QStringLiteral("cbstatus"));
            EXPECT_EQ(h.texto(QStringLiteral("edtusuario_sistema")), QString());
            h.digita(QStringLiteral("edtusuario_sistema"), QStringLiteral("1"));
            h.foca(QStringLiteral("cbstatus"));
            EXPECT_EQ(h.texto(QStringLiteral("edtnome_usuario_sistema")), QStringLiteral("ADMINISTRADOR DO SISTEMA"));
            h.clica(QStringLiteral("btnfiltrar"));
            EXPECT_EQ(statuses(h).size(), 2);
            h.tecla(Qt::Key_Escape);
        }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_historico_sistema")});
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Cadastro do Ramo de Atividade"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

// The user field: F4 pressed in it opens the user lookup seeded with the name shown and takes the
// user chosen; pressed elsewhere it opens nothing. Leaving it reads the typed user.
TEST_F(ConsultaHistoricoTest, TheUserFieldsF4ChoosesAUserAndLeavingItReadsTheTypedOne) {
    test::TelaSubstituta usuarios(QStringLiteral("frmcons_usuario_sistema"), 1);
    auto j = abre(QStringLiteral("frmcons_historico_sistema"));
    Driver d(j.get());
    d.foca(QStringLiteral("edtdata_inicial"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(usuarios.aberturas, 0);
    d.foca(QStringLiteral("edtusuario_sistema"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(usuarios.aberturas, 1);
    EXPECT_EQ(usuarios.texto_recebido, QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtusuario_sistema")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_usuario_sistema")), QStringLiteral("ADMINISTRADOR DO SISTEMA"));
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Consulta do Histórico do Sistema"));
    d.foca(QStringLiteral("edtusuario_sistema"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(usuarios.texto_recebido, QStringLiteral("ADMINISTRADOR DO SISTEMA"));
    // A typed code nobody has clears the user; a known one shows its name.
    d.digita(QStringLiteral("edtusuario_sistema"), QStringLiteral("77"));
    d.foca(QStringLiteral("edtdata_final"));
    EXPECT_EQ(d.texto(QStringLiteral("edtusuario_sistema")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_usuario_sistema")), QString());
    d.digita(QStringLiteral("edtusuario_sistema"), QStringLiteral("01"));
    d.foca(QStringLiteral("edtdata_final"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_usuario_sistema")), QStringLiteral("ADMINISTRADOR DO SISTEMA"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

// The window opens, and "Limpar" leaves it, on no row: neither reads the audit table, which on a
// company's database holds every save of years.
TEST_F(ConsultaHistoricoTest, OpeningAndClearingReadNoneOfTheAuditRows) {
    historico().execute(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN "
        "INSERT INTO HISTORICO_SISTEMA (EMPRESA, NUMERO, TELA_SISTEMA, STATUS, TEXTO) "
        "VALUES (1, 500000 + :I, -7, 'Inclusão', '[CADASTRO] = [' || :I || ']'); I = I + 1; END END");
    const auto leituras = [this] {
        return test::leituras_tabela(historico(), "HISTORICO_SISTEMA");
    };
    const long long antes = leituras();
    auto j = abre(QStringLiteral("frmcons_historico_sistema"));
    ASSERT_TRUE(j);
    Driver d(j.get());
    const long long aberta = leituras();
    EXPECT_LT(aberta - antes, 50);
    EXPECT_EQ(d.texto(QStringLiteral("edtstatus")), QString());
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_LT(leituras() - aberta, 50);
    EXPECT_EQ(d.texto(QStringLiteral("edtstatus")), QString());
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace
}  // namespace zx
