// A reminder another workstation concluded after this window showed it is refused by "Alterar":
// the refusal goes by the stored row, not by what the window read earlier.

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
        executa("UPDATE CAD_LEMBRETE SET STATUS = 'Pendente', DESCRICAO = 'LIGAR' WHERE CADASTRO = 1");
        auto j = criaTela(QStringLiteral("frmcad_lembrete"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
        d.foca(QStringLiteral("edtdescricao"));
        test::mensagens();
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
            test::messages().answers = {true};
            d.clica(QStringLiteral("btngravar"));
        }
        j->reject();
        EXPECT_EQ(linhas("SELECT DESCRICAO, STATUS FROM CAD_LEMBRETE WHERE CADASTRO = 1"),
                  QStringList{QString::fromUtf8(c.recusa ? "LIGAR|Concluído" : "VISITAR|Pendente")});
    }
}

}  // namespace
}  // namespace zx::printing
