// The registration family's code field left after the description was typed: the row being
// typed is either kept or replaced by the code's row, and a save never writes two rows.

#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>

namespace zx {
namespace {

using test::Driver;
using test::CadastroTest;

TEST_F(CadastroTest, LeavingTheCodeFieldAfterTypingTheDescriptionWritesOneRow) {
    abre(QStringLiteral("frmcad_ramo_atividade"))->show();
    const struct {
        const char* nome;
        const char* codigo;  // typed over the proposed one; empty: the proposed one left as it is
    } casos[] = {{"code left unchanged", ""}, {"a free code typed", "4"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM CAD_RAMO_ATIVIDADE");
        executa("ALTER SEQUENCE CAD_RAMO_ATIVIDADE RESTART WITH 10");
        auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
        Driver d(j.get());
        const QString proposto = d.texto(QStringLiteral("edtcadastro"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("COMERCIO"));
        d.foca(QStringLiteral("edtcadastro"));
        if (*c.codigo) {
            d.digita(QStringLiteral("edtcadastro"), QString::fromLatin1(c.codigo));
        }
        d.foca(QStringLiteral("edtdescricao"));
        // Unchanged, the code leaves the row as typed; a new code starts its own row.
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), *c.codigo ? QString() : QStringLiteral("COMERCIO"));
        if (*c.codigo) {
            d.digita(QStringLiteral("edtdescricao"), QStringLiteral("COMERCIO"));
        }
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_RAMO_ATIVIDADE")),
                  QStringList{(*c.codigo ? QString::fromLatin1(c.codigo) : proposto) + QStringLiteral("|COMERCIO")});
        j->reject();
    }
}

// A stored row opened for change: passing through its code keeps the change being typed.
TEST_F(CadastroTest, LeavingTheUnchangedCodeOfARowBeingChangedKeepsTheChange) {
    executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO, INATIVO) VALUES (7, 'TRANSPORTE', '1')");
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("TRANSPORTE DE CARGAS"));
    d.foca(QStringLiteral("edtcadastro"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("TRANSPORTE DE CARGAS"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_RAMO_ATIVIDADE")),
              QStringList{QStringLiteral("7|TRANSPORTE DE CARGAS")});
}

}  // namespace
}  // namespace zx
