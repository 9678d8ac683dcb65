// Cities and countries: the state "EX" belongs to cities abroad only, the country is checked
// after the required fields, a typed country code fills or clears the country's name, and a
// typed city code that is not stored yet is kept.

#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLineEdit>

namespace zx {
namespace {

using test::Driver;

// Drives the city and country windows and compares what they store, show and refuse. SetUp fixes
// the three country situations the tests rely on: 1058 active, 1600 inactive and 9999 absent.
// Codes are typed into a field and the focus is then moved away, because leaving the field is what
// triggers the lookup; the save follows, and the messages, the row and its audit entry are
// checked.
class CidadePaisTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        // UPDATE OR INSERT with MATCHING gives the same row whether or not the table already holds
        // the country. INATIVO '1' is an active row and '2' an inactive one.
        executa("UPDATE OR INSERT INTO CAD_PAIS (CADASTRO, NOME, INATIVO) VALUES (1058, 'BRASIL', '1') MATCHING (CADASTRO)");
        executa("UPDATE OR INSERT INTO CAD_PAIS (CADASTRO, NOME, INATIVO) VALUES (1600, 'CHINA', '2') MATCHING (CADASTRO)");
        executa("DELETE FROM CAD_PAIS WHERE CADASTRO = 9999");
    }
    // Turns a state into its position in the cbestado list, counted from 0: "AC" gives 0, "EX" 8
    // and "SP" 26. The text must keep the order of the combo box; a state not in it gives -1.
    static int estado(const QString& sigla) {
        static const QStringList l = QStringLiteral("AC AL AM AP BA CE DF ES EX GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO")
                                          .split(QLatin1Char(' '));
        return static_cast<int>(l.indexOf(sigla));
    }
};

TEST_F(CidadePaisTest, TheStateAndCountryRulesRefuseWithTheirMessageAndWriteNothing) {
    // Shared by the blank country and the unknown one, since both reach the save with an empty
    // field.
    const QString exige = QStringLiteral("Atenção Exclusão: País da Cidade não informado. Preencha o campo para poder "
                                         "salvar o registro...");
    struct Caso {
        const char* pais;  // typed into the country field ("" leaves it blank)
        const char* estado;
        QString mensagem;  // empty: saved
        const char* nome_pais;
    } casos[] = {
        {"1058", "EX",
         QStringLiteral("Atenção: O Estado \"EX\" somente é Utilizado para Cidades que Residem Fora do País "
                        "\"Brasil\". Verifique..."),
         "BRASIL"},
        {"1600", "SP",
         QStringLiteral("Atenção: Para Cidades que Residem fora do País \"Brasil\", utiliza somente o Estado "
                        "\"EX\". Verifique..."),
         "CHINA"},
        {"", "EX", exige, ""},
        // An unknown country empties the field, and the save stops at the required country.
        {"9999", "EX", exige, ""},
        // An inactive country is accepted.
        {"1600", "EX", QString(), "CHINA"},
        {"1058", "SC", QString(), "BRASIL"},
    };
    // One counter feeds both the code and the name. The code uses it before the increment and the
    // name after, so the fifth case is city 9000005, "cidade 5".
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.pais) + "/" + c.estado);
        const int codigo = 9000001 + n++;
        // A new window for each case keeps the fields of a refused city out of the next one.
        auto j = abre(QStringLiteral("frmcad_cidade"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QString::number(codigo));
        d.digita(QStringLiteral("edtnome"), QStringLiteral("cidade %1").arg(n));
        test::escolhe(d, QStringLiteral("cbestado"), estado(QString::fromLatin1(c.estado)));
        // A blank country is left untouched, so no lookup runs. Otherwise the focus goes back to
        // edtnome, which makes the window look up the code and fill or clear edtnome_pais before
        // the check below.
        if (*c.pais) {
            d.digita(QStringLiteral("edtpais"), QString::fromLatin1(c.pais));
            d.foca(QStringLiteral("edtnome"));
        }
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_pais")), QString::fromLatin1(c.nome_pais));
        d.clica(QStringLiteral("btngravar"));
        // The name is typed in small letters and expected in capitals, and the last 1 is INATIVO.
        // The fifth case reads "9000005|CIDADE 5|EX|1600|1".
        const QString gravada =
            QStringLiteral("%1|CIDADE %2|%3|%4|1").arg(codigo).arg(n).arg(QString::fromLatin1(c.estado), QString::fromLatin1(c.pais));
        const QStringList lidas = linhas(
            QStringLiteral("SELECT CADASTRO, NOME, ESTADO, PAIS, INATIVO FROM CAD_CIDADE WHERE CADASTRO = %1").arg(codigo));
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(test::mensagens(), QStringList());
            EXPECT_EQ(lidas, QStringList{gravada});
        } else {
            // The unknown country was said when its field was left.
            const QStringList antes = std::string(c.pais) == "9999"
                                          ? QStringList{QStringLiteral("Atenção: País não Informado ou Inexistente. Verifique...")}
                                          : QStringList();
            // The messages are read once for the whole case, so the one from leaving the country
            // field comes before the one from the save.
            EXPECT_EQ(test::mensagens(), antes + QStringList{c.mensagem});
            EXPECT_EQ(lidas, QStringList());
            // The refused cases come first: no city audit row yet.
            EXPECT_EQ(linhasHistorico(QStringLiteral(
                          "SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'CAD_CIDADE'")),
                      QStringList{QStringLiteral("0")});
        }
        j->reject();
    }
}

TEST_F(CidadePaisTest, ATypedNewCodeIsKeptAndAStoredOneShowsItsCityReadOnly) {
    // Stored here so the test does not depend on which cities the table already has.
    executa("UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS, INATIVO) VALUES (3550308, 'SAO PAULO', 'SP', 1058, '1')");
    auto j = abre(QStringLiteral("frmcad_cidade"));
    Driver d(j.get());
    // Computed from the table, not written as a constant, because other cities may be present. The
    // row just stored ensures that MAX is not null.
    const QString proposto = linhas(QStringLiteral("SELECT MAX(CADASTRO) + 1 FROM CAD_CIDADE")).value(0);
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), proposto);
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("3550308"));
    d.foca(QStringLiteral("edtnome"));
    // Leaving the code field brings in the stored city, and its PAIS of 1058 also brings the
    // country's name.
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_pais")), QStringLiteral("BRASIL"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    // A stored city opens for browsing: "Alterar" is on and "Gravar" off until a change is
    // started.
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));

    // An unknown code typed over the stored city turns the same window to a new row. The code must
    // stay 1234567 and not go back to the proposed one, which is at least 3550309.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1234567"));
    d.foca(QStringLiteral("edtnome"));
    d.digita(QStringLiteral("edtnome"), QStringLiteral("nova cidade"));
    test::escolhe(d, QStringLiteral("cbestado"), estado(QStringLiteral("PR")));
    d.digita(QStringLiteral("edtpais"), QStringLiteral("1058"));
    // Leaves the country field so that its code is looked up before the save.
    d.foca(QStringLiteral("edtnome"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NOME, ESTADO, PAIS FROM CAD_CIDADE WHERE CADASTRO = 1234567")),
              QStringList{QStringLiteral("NOVA CIDADE|PR|1058")});
    // The query has no filter, so it also shows that this save wrote the only audit row; the
    // cities and countries inserted by SQL wrote none.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão|CAD_CIDADE")});
}

TEST_F(CidadePaisTest, ACountryNeedsItsNameAndTakesTheNextCode) {
    auto j = abre(QStringLiteral("frmcad_pais"));
    Driver d(j.get());
    // SetUp has stored two countries, so MAX has a value and the proposed code is at least 1601.
    const QString proposto = linhas(QStringLiteral("SELECT MAX(CADASTRO) + 1 FROM CAD_PAIS")).value(0);
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), proposto);
    // The name is still empty, so this save is refused. The window stays on the new row with its
    // proposed code, and the next save uses it.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção Exclusão: Nome do País não informado. Preencha o "
                                                            "campo para poder salvar o registro...")});
    d.digita(QStringLiteral("edtnome"), QStringLiteral("japão"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // Capitals apply to accented letters too: "japão" is stored as "JAPÃO". INATIVO is 1 without
    // being set in the window.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NOME, INATIVO FROM CAD_PAIS WHERE CADASTRO = %1").arg(proposto)),
              QStringList{QStringLiteral("JAPÃO|1")});
}

}  // namespace
}  // namespace zx
