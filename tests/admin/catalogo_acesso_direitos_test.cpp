// The catalogue windows ask no right: what a window opened before left in the session's rights
// must not decide whether the catalogue can be filled.

#include "admin/admin_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

namespace zx {
namespace {

using test::Driver;

class CatalogoDireitosTest : public test::AdminTest {};

// The logged user may only consult the company registration; opening it leaves "no save, no
// delete" in the session. The screen registration, opened next on a catalogue that lacks its own
// row, still registers it.
TEST_F(CatalogoDireitosTest, TheScreenWindowWithoutItsRowSavesAfterAWindowThatMayOnlyConsult) {
    executa(
        "UPDATE CAD_PRIVILEGIO_ACESSO P SET PERMITE_GRAVAR = 'Não', PERMITE_EXCLUIR = 'Não' "
        "WHERE P.TELA_SISTEMA = (SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = "
        "'frmcad_empresa')");
    {
        auto e = abreTelaAdmin(QStringLiteral("frmcad_empresa"));
        Driver de(e.get());
        ASSERT_FALSE(de.habilitado(QStringLiteral("btngravar")));
        e->reject();
    }
    test::mensagens();
    executa("UPDATE CAD_TELA_SISTEMA SET NOME = 'x_' || NOME WHERE NOME = 'frmcad_tela_sistema'");
    executa(
        "INSERT INTO CAD_ROTINA_SISTEMA (CADASTRO, DESCRICAO, INATIVO, BLOQUEADO) VALUES (901, "
        "'CADASTROS', '1', '1')");
    const QString modulo = linhas(QStringLiteral("SELECT MIN(CADASTRO) FROM CAD_MODULO_SISTEMA")).value(0);

    auto t = abreTelaAdmin(QStringLiteral("frmcad_tela_sistema"));
    Driver d(t.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: A Tela Cadastro das Telas do Sistema não se "
                                         "Encontra Cadastrada no Sistema. Verifique...")});
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    d.digita(QStringLiteral("edtnome"), QStringLiteral("frmcad_tela_sistema"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("cadastro das telas"));
    d.digita(QStringLiteral("edtmodulo_sistema"), modulo);
    d.digita(QStringLiteral("edtrotina_sistema"), QStringLiteral("901"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO, ROTINA_SISTEMA FROM CAD_TELA_SISTEMA WHERE "
                                    "NOME = 'frmcad_tela_sistema'")),
              QStringList{QStringLiteral("CADASTRO DAS TELAS|901")});
}

}  // namespace
}  // namespace zx
