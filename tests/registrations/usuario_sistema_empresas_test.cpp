// Users' codes are unique across companies while each company draws them from a generator of
// its own: a new user typed in the window stores under a code no company holds, whichever
// company's generator lags behind; a typed code another company holds is refused clearly.

#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QDialog>

#include <string>
#include <vector>

namespace zx {
namespace {

using test::Driver;

class UsuarioSistemaEmpresasTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (2, 'SEGUNDA')");
        // The administrator keeps the same rights in the second company.
        executa("INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA, PERMITE_CONSULTAR, "
                "PERMITE_GRAVAR, PERMITE_EXCLUIR, USA_SENHA_PREVENCAO_ALTERACAO) SELECT 2, 1, TELA_SISTEMA, "
                "PERMITE_CONSULTAR, PERMITE_GRAVAR, PERMITE_EXCLUIR, USA_SENHA_PREVENCAO_ALTERACAO "
                "FROM CAD_PRIVILEGIO_ACESSO WHERE EMPRESA = 1 AND USUARIO_SISTEMA = 1");
        // Company 1 holds users 1 to 5, its generator standing at the last.
        for (int codigo = 2; codigo <= 5; ++codigo) {
            usuario(1, codigo);
        }
        executa("ALTER SEQUENCE CAD_USUARIO_SISTEMA_001 RESTART WITH 5");
    }
    void TearDown() override {
        empresa_atual = 1;
        test::CadastroTest::TearDown();
    }
    void usuario(int empresa, int codigo) {
        executa("INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN, SENHA, DEPARTAMENTO_EMPRESA, "
                "ADMINISTRADOR_SISTEMA, INATIVO, APARENCIA_VISUAL_SISTEMA, CONSULTA_PRECO_CUSTO_PRODUTO, "
                "CADASTRO_PRECO_CUSTO_PRODUTO) VALUES (" +
                std::to_string(empresa) + ", " + std::to_string(codigo) + ", 'USUARIO', 'U" + std::to_string(codigo) +
                "', 'x', 1, '1', '1', 'Nenhum', '2', '2')");
    }
    // The new user's fields as the administrator types them; `codigo` typed first when given.
    void preenche(Driver& d, const QString& login, const QString& codigo = {}) {
        if (!codigo.isEmpty()) {
            d.digita(QStringLiteral("edtcadastro"), codigo);
        }
        d.digita(QStringLiteral("edtnome"), QStringLiteral("USUARIO ") + login);
        d.digita(QStringLiteral("edtlogin"), login);
        d.digita(QStringLiteral("edtdepartamento_empresa"), QStringLiteral("1"));
        auto* aparencia = d.controle<QComboBox>(QStringLiteral("cbaparencia_visual_sistema"));
        aparencia->setCurrentIndex(aparencia->findText(QStringLiteral("Nenhum")));
        emit aparencia->activated(aparencia->currentIndex());
        d.digita(QStringLiteral("edtsenha"), QStringLiteral("segredo1"));
        d.digita(QStringLiteral("edtconfirma_senha"), QStringLiteral("segredo1"));
    }
    // Where the user of `login` stored: "company|code", empty when nowhere.
    QStringList onde(const QString& login) {
        return linhas(QStringLiteral("SELECT EMPRESA, CADASTRO FROM CAD_USUARIO_SISTEMA WHERE LOGIN = '%1'").arg(login));
    }
};

// Each case: the second company's generator (-1: never used, so missing), then new users saved
// in turn with the code the generator gives, each in its company, and the code each stores under.
TEST_F(UsuarioSistemaEmpresasTest, ANewUsersDrawnCodeIsFreeInEveryCompany) {
    struct Novo {
        int empresa;
        const char* login;
        int codigo;
    };
    struct Caso {
        const char* nome;
        int gerador2;
        std::vector<Novo> novos;
    };
    const Caso casos[] = {
        // The second company's first user, then the first company's next: neither takes a held code.
        {"segunda sem gerador", -1, {{2, "ANA", 6}, {1, "BETO", 7}, {2, "CAIO", 8}, {1, "DORA", 9}}},
        // A generator standing below the first company's users, as after a restore.
        {"segunda atrasada", 3, {{2, "ANA", 6}, {2, "BETO", 7}, {1, "CAIO", 8}}},
        // A generator ahead of every code keeps its place; the one behind it catches up.
        {"segunda adiantada", 50, {{2, "ANA", 51}, {1, "BETO", 52}, {2, "CAIO", 53}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM CAD_USUARIO_SISTEMA WHERE CADASTRO > 5");
        executa("ALTER SEQUENCE CAD_USUARIO_SISTEMA_001 RESTART WITH 5");
        if (!linhas(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'CAD_USUARIO_SISTEMA_002'"))
                 .isEmpty()) {
            executa("DROP SEQUENCE CAD_USUARIO_SISTEMA_002");
        }
        if (c.gerador2 >= 0) {
            executa("CREATE SEQUENCE CAD_USUARIO_SISTEMA_002");
            executa("ALTER SEQUENCE CAD_USUARIO_SISTEMA_002 RESTART WITH " + std::to_string(c.gerador2));
        }
        for (const Novo& n : c.novos) {
            const QString login = QString::fromLatin1(n.login);
            SCOPED_TRACE(n.login);
            empresa_atual = n.empresa;
            auto j = abre(QStringLiteral("frmcad_usuario_sistema"));
            ASSERT_NE(j, nullptr);
            Driver d(j.get());
            preenche(d, login);
            d.clica(QStringLiteral("btngravar"));
            EXPECT_EQ(test::mensagens(), QStringList());
            EXPECT_EQ(onde(login), QStringList{QStringLiteral("%1|%2").arg(n.empresa).arg(n.codigo)});
        }
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT CADASTRO) FROM CAD_USUARIO_SISTEMA")),
                  QStringList{QStringLiteral("%1|%1").arg(5 + static_cast<int>(c.novos.size()))});
    }
}

// A typed code below the company's generator is the user's own choice: one another company
// holds gets the family's message and stores nothing, the window stays with what was typed,
// and a free code typed then stores.
TEST_F(UsuarioSistemaEmpresasTest, ATypedCodeAnotherCompanyHoldsIsRefused) {
    executa("CREATE SEQUENCE CAD_USUARIO_SISTEMA_002");
    executa("ALTER SEQUENCE CAD_USUARIO_SISTEMA_002 RESTART WITH 20");
    empresa_atual = 2;
    auto j = abre(QStringLiteral("frmcad_usuario_sistema"));
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    preenche(d, QStringLiteral("ANA"), QStringLiteral("3"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Já Existe um Registro de Usuário do Sistema com CADASTRO = 3. Verifique...")});
    EXPECT_EQ(onde(QStringLiteral("ANA")), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, LOGIN FROM CAD_USUARIO_SISTEMA WHERE CADASTRO = 3")),
              QStringList{QStringLiteral("1|U3")});
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(d.texto(QStringLiteral("edtlogin")), QStringLiteral("ANA"));
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
    preenche(d, QStringLiteral("ANA"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(onde(QStringLiteral("ANA")), QStringList{QStringLiteral("2|7")});
}

}  // namespace
}  // namespace zx
