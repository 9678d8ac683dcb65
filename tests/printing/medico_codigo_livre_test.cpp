// A doctor deleted by mistake comes back under its own code: typing a free code below the
// generator's next value offers a new doctor with that code, saved as typed, and the generator
// goes on where it was; a free code at or past it is a new doctor under the generator's value.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "printing/telas_impressao.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>

namespace zx::printing {
namespace {

using test::Driver;

class MedicoCodigoLivreTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_impressao();
    }
    // Saves a new doctor under the code the window offers.
    static void novo(Driver& d, const char* nome) {
        d.digita(QStringLiteral("edtnome"), QString::fromLatin1(nome));
        d.clica(QStringLiteral("btngravar"));
    }
};

TEST_F(MedicoCodigoLivreTest, AFreeCodeBelowTheGeneratorIsSavedAsTypedAndOnePastItTakesTheGenerator) {
    auto j = criaTela(QStringLiteral("frmcad_medico"));
    Driver d(j.get());
    novo(d, "dr um");
    novo(d, "dr dois");
    novo(d, "dr tres");
    ASSERT_EQ(test::mensagens(), QStringList());
    ASSERT_EQ(linhas("SELECT CADASTRO, NOME FROM CAD_MEDICO ORDER BY CADASTRO"),
              (QStringList{"1|DR UM", "2|DR DOIS", "3|DR TRES"}));

    // Doctor 2 is deleted; the window starts a new doctor afterwards.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("2"));
    d.foca(QStringLiteral("edtnome"));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(test::mensagens(), QStringList{"Exclusão: Desejas Realmente Excluir o Médico|DR DOIS ?"});
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("4"));

    const struct {
        const char* nome;
        const char* digitado;
        const char* medico;
        const char* gravado;  // the row the save leaves
    } kCasos[] = {
        {"deleted code, below the generator", "2", "dr dois de novo", "2|DR DOIS DE NOVO"},
        {"code past the generator", "9", "dr novo", "4|DR NOVO"},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nome);
        d.digita(QStringLiteral("edtcadastro"), QString::fromLatin1(c.digitado));
        d.foca(QStringLiteral("edtnome"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QString());
        EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
        novo(d, c.medico);
        EXPECT_EQ(test::mensagens(), QStringList());
        const QString codigo = QString::fromLatin1(c.gravado).section(u'|', 0, 0);
        EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, NOME FROM CAD_MEDICO WHERE CADASTRO = ") + codigo),
                  QStringList{QString::fromUtf8(c.gravado)});
    }
    EXPECT_EQ(linhas("SELECT CADASTRO, NOME FROM CAD_MEDICO ORDER BY CADASTRO"),
              (QStringList{"1|DR UM", "2|DR DOIS DE NOVO", "3|DR TRES", "4|DR NOVO"}));
    // The next new doctor follows the generator, past every code used.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("5"));
    j->reject();
}

}  // namespace
}  // namespace zx::printing
