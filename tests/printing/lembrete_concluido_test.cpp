// A reminder another workstation concluded after this window showed it is refused by "Alterar":
// the refusal goes by the stored row, not by what the window read earlier. Entering an empty
// "Emissão" of a reminder being written gives today's date.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "printing/telas_impressao.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QDialog>
#include <QRegularExpression>

namespace zx::printing {
namespace {

using test::Driver;

// The fixture gives every test in this file one customer, 70, and one pending reminder, number 1,
// written on 2026-03-01 for the next day. Tests reach the window by its name through criaTela and
// check the result in the table itself, so both what the user sees and what is stored are covered.
class LembreteConcluidoTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_impressao();
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (70, 'CLIENTE A')");
        executa("INSERT INTO CAD_LEMBRETE (EMPRESA, CADASTRO, USUARIO, EMISSAO, CLIENTE, DATA_AGENDAMENTO, "
                "DESCRICAO, STATUS, URGENTE) VALUES (1, 1, 1, DATE '2026-03-01', 70, DATE '2026-03-02', "
                "'LIGAR', 'Pendente', '1')");
    }
};

TEST_F(LembreteConcluidoTest, AlterarGoesByTheStoredStatusNotTheOneShown) {
    const struct {
        const char* nome;
        const char* status_depois;
        bool recusa;
    } kCasos[] = {
        {"still pending", "Pendente", false},
        {"concluded elsewhere meanwhile", "Concluído", true},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nome);
        // Both columns are put back for each case because the cases share reminder 1: the first
        // one saves it as VISITAR, while the second expects to find LIGAR untouched.
        executa("UPDATE CAD_LEMBRETE SET STATUS = 'Pendente', DESCRICAO = 'LIGAR' WHERE CADASTRO = 1");
        auto j = criaTela(QStringLiteral("frmcad_lembrete"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
        // Leaving "Cadastro" makes the window read the reminder, so it now holds the status
        // Pendente.
        d.foca(QStringLiteral("edtdescricao"));
        // Drops whatever was reported so far; the check after the click must see only what
        // "Alterar" says.
        test::mensagens();
        // This has to come after the window has read the reminder. Done earlier, the window would
        // already show Concluído and a check against its own copy would pass as well.
        executa(std::string("UPDATE CAD_LEMBRETE SET STATUS = '") + c.status_depois + "' WHERE CADASTRO = 1");
        d.clica(QStringLiteral("btnalterar"));
        if (c.recusa) {
            EXPECT_EQ(test::mensagens(), QStringList{"Atenção: O Lembrete selecionado se encontra Concluído. "
                                                     "Impossível Alterar o Registro"});
            EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
            EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro"));
        } else {
            EXPECT_EQ(test::mensagens(), QStringList());
            ASSERT_TRUE(d.habilitado(QStringLiteral("btngravar")));
            d.digita(QStringLiteral("edtdescricao"), QStringLiteral("visitar"));
            // The yes is queued before the click, ready for a question asked while saving.
            test::messages().answers = {true};
            d.clica(QStringLiteral("btngravar"));
        }
        j->reject();
        // The refused case keeps LIGAR with the Concluído written behind the window's back; the
        // accepted one shows that the typed "visitar" is stored in capitals.
        EXPECT_EQ(linhas("SELECT DESCRICAO, STATUS FROM CAD_LEMBRETE WHERE CADASTRO = 1"),
                  QStringList{QString::fromUtf8(c.recusa ? "LIGAR|Concluído" : "VISITAR|Pendente")});
    }
}

TEST_F(LembreteConcluidoTest, EnteringAnEmptyEmissaoOfAReminderBeingWrittenGivesToday) {
    // EMISSAO is left out of the column list, so reminder 2 is stored without that date, unlike
    // reminder 1.
    executa("INSERT INTO CAD_LEMBRETE (EMPRESA, CADASTRO, USUARIO, CLIENTE, DATA_AGENDAMENTO, DESCRICAO, STATUS, "
            "URGENTE) VALUES (1, 2, 1, 70, DATE '2026-03-02', 'SEM DATA', 'Pendente', '1')");
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const struct {
        const char* nome;
        const char* cadastro;  // typed into "Cadastro" first; empty: the new reminder the window starts
        const char* digitada;  // typed into "Emissão" before leaving and entering it again
        // Whether "Alterar" is clicked before entering the field. It is the sole difference
        // between the last two cases, and decides between an empty field and today's date.
        bool alterar;
        QString esperado;
    } kCasos[] = {
        {"new reminder", "", "", false, hoje},
        {"new reminder, date typed", "", "01/03/2026", false, QStringLiteral("01/03/2026")},
        {"stored without date, read-only", "2", "", false, QString()},
        {"stored without date, being changed", "2", "", true, hoje},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nome);
        auto j = criaTela(QStringLiteral("frmcad_lembrete"));
        Driver d(j.get());
        if (*c.cadastro) {
            d.digita(QStringLiteral("edtcadastro"), QString::fromLatin1(c.cadastro));
            d.foca(QStringLiteral("edtdescricao"));
        }
        if (c.alterar) {
            d.clica(QStringLiteral("btnalterar"));
        }
        if (*c.digitada) {
            d.digita(QStringLiteral("edtemissao"), QString::fromLatin1(c.digitada));
            // The typed date is left here so that the next step enters the field anew; 01/03/2026
            // must survive that, as just an empty field is filled.
            d.foca(QStringLiteral("edtdescricao"));
        }
        d.foca(QStringLiteral("edtemissao"));
        // An empty date edit shows only its mask's separators.
        const QString mostrada = d.texto(QStringLiteral("edtemissao"));
        // Text without a digit, such as bare separators, counts as empty and is compared with the
        // empty QString() of the read-only case; a text with digits is compared whole.
        EXPECT_EQ(mostrada.contains(QRegularExpression(QStringLiteral("\\d"))) ? mostrada : QString(), c.esperado);
        EXPECT_EQ(test::mensagens(), QStringList());
        j->reject();
    }
    // Saved without typing it, the new reminder carries the day it was written.
    executa("DELETE FROM CAD_LEMBRETE");
    auto j = criaTela(QStringLiteral("frmcad_lembrete"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtusuario_sistema"), QStringLiteral("1"));
    // Entering the field is all that happens to it; typing in the next field moves on with the
    // date the window put there.
    d.foca(QStringLiteral("edtemissao"));
    d.digita(QStringLiteral("edtdata_agendamento"), QStringLiteral("05/03/2026"));
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("70"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("telefonar"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The row is found by the description in capitals, though it was typed in small letters, and
    // the stored date comes back in ISO form rather than the dd/MM/yyyy shown in the window.
    EXPECT_EQ(linhas("SELECT EMISSAO FROM CAD_LEMBRETE WHERE DESCRICAO = 'TELEFONAR'"),
              QStringList{QDate::currentDate().toString(Qt::ISODate)});
    j->reject();
}

}  // namespace
}  // namespace zx::printing
