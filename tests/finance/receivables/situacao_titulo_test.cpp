// The title situations' own rules over the registration family: a flag kept beside the
// description, and new codes taken once each when two workstations save at the same time.

#include "finance/receivables/fixture_receber.h"

#include "app/registro_telas.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/scripted_messages.h"

#include <QDialog>

namespace zx {
namespace {

using test::Driver;

// Drives the title situation window through its controls and compares the rows that reach
// CAD_SITUACAO_TITULO. One test follows the flag from the check box to its column. The other lets
// a second connection take the next code while the window is open, so the code on screen is
// already used when the window saves. The base fixture supplies the database and the query helper.
class SituacaoTituloTest : public test::ContasReceberTest {};

TEST_F(SituacaoTituloTest, ASituationIsSavedWithItsFlagAndNewRowsStartActiveAndCounted) {
    auto j = criaTela(QStringLiteral("frmcad_situacao_titulo"));
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Cadastro da Situação do Título"));
    // The box reads "1" when unticked; the click below turns it into the "2" that the row must
    // hold.
    EXPECT_EQ(d.texto(QStringLiteral("cbnao_gera_fluxo_financeiro")), QStringLiteral("1"));
    // Typed in lower case on purpose of the comparison below, where the stored text is in
    // capitals.
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("protesto"));
    d.clica(QStringLiteral("cbnao_gera_fluxo_financeiro"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, CADASTRO, DESCRICAO, NAO_GERA_FLUXO_FINANCEIRO, INATIVO "
                                    "FROM CAD_SITUACAO_TITULO")),
              QStringList{QStringLiteral("1|1|PROTESTO|2|1")});
}

// Both workstations show the same next code; each save takes its own.
TEST_F(SituacaoTituloTest, ANewSituationSavedFromTwoAttachmentsGetsTwoCodes) {
    auto j = criaTela(QStringLiteral("frmcad_situacao_titulo"));
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    // The window already shows code 1 before anything is saved.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    {
        db::Connection outra(banco().params());
        outra.connect();
        // The code is drawn on the second connection before its transaction starts, and the row is
        // committed before the window saves.
        const auto codigo = gera_proximo_codigo(outra, QStringLiteral("CAD_SITUACAO_TITULO"));
        db::Transaction tx(outra);
        tx.start();
        db::Statement st(outra,
                         "INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO, NAO_GERA_FLUXO_FINANCEIRO, INATIVO) "
                         "VALUES (1, :CADASTRO, 'EM CARTORIO', '1', '1')",
                         &tx);
        st.param("CADASTRO") = static_cast<int>(codigo);
        st.execute();
        tx.commit();
    }
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("COBRANCA JUDICIAL"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The window showed 1 but must store 2, so the code is settled at the save and not when the
    // window opens.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_SITUACAO_TITULO ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|EM CARTORIO"), QStringLiteral("2|COBRANCA JUDICIAL")}));
}

}  // namespace
}  // namespace zx
