// The phone book keeps a stored address that nobody edited as it was stored: only what the user
// types is put in lower case.

#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>

namespace zx {
namespace {

using test::Driver;
using test::CadastroTest;

// Changes the trade name in both cases, so there is something to save, and types a new e-mail only
// in the second. The home page is never edited and must keep its capitals even when the e-mail
// beside it is turned to lower case.
TEST_F(CadastroTest, AChangedContactKeepsTheAddressesNobodyEdited) {
    // MATCHING updates a row that already exists, so the statement can run again on the same
    // database. The country goes in before the city that names it.
    executa("UPDATE OR INSERT INTO CAD_PAIS (CADASTRO, NOME, INATIVO) VALUES (1058, 'BRASIL', '1') MATCHING (CADASTRO)");
    executa("UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS, INATIVO) "
            "VALUES (4205407, 'FLORIANOPOLIS', 'SC', 1058, '1') MATCHING (CADASTRO)");
    executa("INSERT INTO CAD_AGENDA_TELEFONICA (CADASTRO, NOME, FANTASIA, CIDADE, EMAIL, HOME_PAGE, INATIVO) "
            "VALUES (5, 'JOAO', 'SILVA', 4205407, 'Joao@Exemplo.COM', 'WWW.Exemplo.com', '1')");
    const struct {
        const char* nome;
        const char* email;  // typed over the stored one; null: left as stored
        const char* gravado;
    } casos[] = {
        {"address left as stored", nullptr, "SOUZA|Joao@Exemplo.COM|WWW.Exemplo.com"},
        {"address typed", "Maria@Exemplo.COM", "SOUZA|maria@exemplo.com|WWW.Exemplo.com"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre(QStringLiteral("frmcad_agenda_telefonica"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("5"));
        // Leaving the code field is what loads the stored contact, so the focus must move on
        // before the change button is pressed.
        d.foca(QStringLiteral("edtnome"));
        d.clica(QStringLiteral("btnalterar"));
        d.digita(QStringLiteral("edtfantasia"), QStringLiteral("SOUZA"));
        // When null, the field is not touched at all; retyping the same address would count as an
        // edit.
        if (c.email) {
            d.digita(QStringLiteral("edtemail"), QString::fromLatin1(c.email));
        }
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(linhas(QStringLiteral("SELECT FANTASIA, EMAIL, HOME_PAGE FROM CAD_AGENDA_TELEFONICA")),
                  QStringList{QString::fromLatin1(c.gravado)});
        j->reject();
    }
}

}  // namespace
}  // namespace zx
