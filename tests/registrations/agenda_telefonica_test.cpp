// The phone book: its three required fields in order, a city code that brings the city's name
// and state (or clears them), notes kept in upper case and addresses in lower case, and the
// lookup's trade-name search that a typed digit does not leave.

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// Adds the country and the one city that the contacts use, and makes sure that code 9999999
// belongs to no city, since a test relies on it being unknown.
class AgendaTelefonicaTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        executa("UPDATE OR INSERT INTO CAD_PAIS (CADASTRO, NOME, INATIVO) VALUES (1058, 'BRASIL', '1') MATCHING (CADASTRO)");
        executa("UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS, INATIVO) "
                "VALUES (4205407, 'FLORIANOPOLIS', 'SC', 1058, '1') MATCHING (CADASTRO)");
        executa("DELETE FROM CAD_CIDADE WHERE CADASTRO = 9999999");
    }
};

// Leaves one required value out at a time and checks the message, the city's name and state, and
// the table. The case that saves stands last: the refused ones expect the whole table to be empty,
// and a contact saved earlier would break them.
TEST_F(AgendaTelefonicaTest, TheRequiredFieldsAndTheCityDecideTheSave) {
    // Puts the field's label into the shared text of the refusal, so the cases differ only in
    // which field they name.
    const auto falta = [](const char* rotulo) {
        return QStringLiteral("Atenção Exclusão: %1 não informado. Preencha o campo para poder salvar o registro...")
            .arg(QString::fromUtf8(rotulo));
    };
    struct Caso {
        const char* nome;
        const char* fantasia;
        const char* cidade;
        QString mensagem;  // empty: saved
        const char* nome_cidade;
        const char* estado;
    } casos[] = {
        {"", "SILVA", "4205407", falta("Nome do Contato"), "FLORIANOPOLIS", "SC"},
        {"joao", "", "4205407", falta("Nome Fantasia / Sobrenome"), "FLORIANOPOLIS", "SC"},
        // An unknown city clears the code, its name and its state.
        {"joao", "silva", "9999999", falta("Cidade do Contato"), "", ""},
        {"joao", "silva", "4205407", QString(), "FLORIANOPOLIS", "SC"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + "/" + c.fantasia + "/" + c.cidade);
        auto j = abre(QStringLiteral("frmcad_agenda_telefonica"));
        Driver d(j.get());
        // The window proposes the code when it opens. It is read here because the saved row is
        // later expected to carry it.
        const QString codigo = d.texto(QStringLiteral("edtcadastro"));
        d.digita(QStringLiteral("edtnome"), QString::fromLatin1(c.nome));
        d.digita(QStringLiteral("edtfantasia"), QString::fromLatin1(c.fantasia));
        d.digita(QStringLiteral("edtfone_comercial"), QStringLiteral("4833334444"));
        d.digita(QStringLiteral("edtcidade"), QString::fromLatin1(c.cidade));
        // The city is looked up when its field loses the focus. Name and state can be checked only
        // after this move.
        d.foca(QStringLiteral("edtemail"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_cidade")), QString::fromLatin1(c.nome_cidade));
        EXPECT_EQ(d.texto(QStringLiteral("cbestado")), QString::fromLatin1(c.estado));
        d.digita(QStringLiteral("edtemail"), QStringLiteral("Joao@Exemplo.COM.br"));
        d.digita(QStringLiteral("meobservacao"), QStringLiteral("ligar à tarde"));
        d.clica(QStringLiteral("btngravar"));
        const QStringList gravadas = linhas(QStringLiteral(
            "SELECT CADASTRO, NOME, FANTASIA, FONE_COMERCIAL, CIDADE, EMAIL, OBSERVACAO, INATIVO FROM CAD_AGENDA_TELEFONICA"));
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(test::mensagens(), QStringList());
            // The phone was typed as ten bare digits and is stored with its mask. The notes turn
            // to upper case including the accented letter, so "à" becomes "À", and the e-mail
            // turns to lower case.
            EXPECT_EQ(gravadas, QStringList{codigo + QStringLiteral(
                                                         "|JOAO|SILVA|(48)3333-4444|4205407|joao@exemplo.com.br|LIGAR À "
                                                         "TARDE|1")});
            EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
                      QStringList{QStringLiteral("Inclusão|CAD_AGENDA_TELEFONICA")});
        } else {
            // The unknown city was said when its field was left.
            const QStringList antes = std::string(c.cidade) == "9999999"
                                          ? QStringList{QStringLiteral("Atenção: Cidade não Informado ou Inexistente. Verifique...")}
                                          : QStringList();
            // The warning about the city comes first, from leaving the field, and the refusal
            // follows from the save. As the unknown code was cleared, the save reports the city as
            // not filled in.
            EXPECT_EQ(test::mensagens(), antes + QStringList{c.mensagem});
            EXPECT_EQ(gravadas, QStringList());
        }
        j->reject();
    }
}

// F3 moves the search from the name to the trade name, and the digit typed on the grid must then
// search trade names and not switch to the code.
TEST_F(AgendaTelefonicaTest, WithTheTradeNameBoxTickedATypedDigitSearchesTradeNames) {
    // The codes follow the order of this list, from 1 to 4. The trade names start with Z, 1, 2 and
    // 0, so their order differs from that of the names and the codes.
    const char* linhas_[][2] = {{"ANA", "ZULU"}, {"BETO", "1A"}, {"CARLA", "2B"}, {"DIEGO", "0C"}};
    int n = 0;
    for (const auto& l : linhas_) {
        executa("INSERT INTO CAD_AGENDA_TELEFONICA (CADASTRO, NOME, FANTASIA, CIDADE, INATIVO) VALUES (" +
                std::to_string(++n) + ", '" + l[0] + "', '" + l[1] + "', 4205407, '1')");
    }
    // Both are globals that an earlier window may have set. Clearing them proves that the code
    // checked at the end comes from this selection.
    texto_retorno.clear();
    codigo_retorno = 0;
    auto j = abre(QStringLiteral("frmcons_agenda_telefonica"));
    Driver d(j.get());
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbnome"))->isChecked());
    d.tecla(Qt::Key_F3);
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbfantasia"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbnome"))->isChecked());
    // The digit typed on the grid opens another window, so the key press runs inside the helper,
    // whose second argument drives that window: Enter confirms the search.
    test::comJanelas(
        [&] { QTest::keyClick(j->findChild<QTableView*>(QStringLiteral("dbconsulta")), '1'); },
        {[](Driver& p) { p.tecla(Qt::Key_Return); }});
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbfantasia"))->isChecked());
    EXPECT_EQ(titulo_campo_consulta, QStringLiteral("Fantasia \\ Sobrenome"));
    // The search starts at "1" and goes on in the order of the trade names: 1A, 2B, ZULU. The
    // contact with 0C sorts before "1" and is left out.
    EXPECT_EQ(test::linhasGrade(j.get()), (QStringList{QStringLiteral("2|BETO"), QStringLiteral("3|CARLA"),
                                                        QStringLiteral("1|ANA")}));
    d.clica(QStringLiteral("btnselecionar"));
    // No row was picked by hand, so the first one is taken, the contact with code 2.
    EXPECT_EQ(codigo_retorno, 2);
}

}  // namespace
}  // namespace zx
