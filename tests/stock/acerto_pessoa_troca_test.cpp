// Saving right after typing another customer's taxpayer number: the number brings that
// customer up, and the same press of "Gravar" (button or F10) must not mark it as checked
// unseen while the changes typed for the first one are dropped.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

namespace zx {
namespace {

using test::Driver;

class AcertoPessoaTrocaTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (999901, 'CIDADE TESTE', 'PR') "
                "MATCHING (CADASTRO)");
        pessoa(10, "JOAO DA SILVA", "NULL");
        pessoa(11, "MARIA LTDA", "'11.222.333/0001-81'");
        test::mensagens();
    }
    void pessoa(int codigo, const char* nome, const char* cnpj) {
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_INATIVO, ACERTO_CADASTRO, CNPJ_CPF, IE_RG, "
                "ENDERECO, NUMERO_ENDERECO, BAIRRO, CEP, CIDADE) VALUES (" +
                std::to_string(codigo) + ", '" + nome + "', '2', '1', '1', " + cnpj +
                ", 'ISENTO', 'RUA A', '10', 'CENTRO', '80.000-000', 999901)");
    }
    QString campos(int codigo) {
        return linhas(QStringLiteral("SELECT NOME, ENDERECO, ACERTO_CADASTRO FROM CAD_PESSOA WHERE CADASTRO = %1")
                          .arg(codigo))
            .value(0);
    }
};

TEST_F(AcertoPessoaTrocaTest, TheSavePressThatBringsUpAnotherCustomerSavesNothing) {
    struct Caso {
        const char* nome;
        std::function<void(Driver&)> grava;
    };
    const std::vector<Caso> casos = {
        {"F10 in the number", [](Driver& d) { d.tecla(Qt::Key_F10); }},
        {"a click on Gravar",
         [](Driver& d) {
             QTest::mouseClick(d.controle<QPushButton>(QStringLiteral("btngravar")), Qt::LeftButton);
         }},
        // No click at all; the next press must not be taken for it.
        {"a press on Gravar let go outside it",
         [](Driver& d) {
             auto* b = d.controle<QPushButton>(QStringLiteral("btngravar"));
             QTest::mousePress(b, Qt::LeftButton);
             QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-20, -20));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("UPDATE CAD_PESSOA SET ACERTO_CADASTRO = '1', ENDERECO = 'RUA A' WHERE CADASTRO IN (10, 11)");
        auto j = abre(QStringLiteral("frmcad_pessoa_acerto"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcliente"), QStringLiteral("10"));
        d.tecla(Qt::Key_Return);
        d.digita(QStringLiteral("edtendereco"), QStringLiteral("RUA NOVA"));
        d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("11222333000181"));
        c.grava(d);
        // The window shows the customer the number belongs to, and nothing was written.
        EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("11"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("MARIA LTDA"));
        EXPECT_EQ(campos(11), QStringLiteral("MARIA LTDA|RUA A|1"));
        EXPECT_EQ(campos(10), QStringLiteral("JOAO DA SILVA|RUA A|1"));
        EXPECT_EQ(test::textosMostrados(), QStringList());
        // Seen, the next press saves it.
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(campos(11), QStringLiteral("MARIA LTDA|RUA A|2"));
        EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
        EXPECT_EQ(test::textosMostrados(), QStringList());
    }
}

}  // namespace
}  // namespace zx
