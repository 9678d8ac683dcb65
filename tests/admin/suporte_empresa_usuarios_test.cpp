// After a copy of company 1, users registered through the users window take codes no other
// company's user holds (the code is unique across companies): every company's user generator
// stands past the copied users' codes.

#include "admin/suporte_reparos_teste.h"
#include "common/uglobal.h"

#include <QComboBox>

#include <initializer_list>

#include <string>

namespace zx::test {
namespace suporte_empresa_usuarios_teste {

constexpr const char* kEntrada = "N21DuplicarocadastrodaEmpresa11";
const QString kPergunta = QStringLiteral("Confirmação: Deseja duplicar o cadastro da empresa \"1\"?");
const QString kSucesso = QStringLiteral("Atenção: Cadastro da Empresa \"1\" Duplicado com Sucesso!");

class SuporteEmpresaUsuariosTest : public SuporteReparoTest {
protected:
    void SetUp() override {
        SuporteReparoTest::SetUp();
        usuario_ = zx::usuario_logado;
    }
    void TearDown() override {
        zx::empresa_atual = 1;
        zx::usuario_logado = usuario_;
        SuporteReparoTest::TearDown();
    }
    // A user typed into the users window and saved, as the administrator registers one.
    void registraUsuario(const QString& login) {
        auto j = abreTelaAdmin(QStringLiteral("frmcad_usuario_sistema"));
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        d.digita(QStringLiteral("edtnome"), QStringLiteral("USUARIO ") + login);
        d.digita(QStringLiteral("edtlogin"), login);
        d.digita(QStringLiteral("edtdepartamento_empresa"), QStringLiteral("1"));
        auto* aparencia = d.controle<QComboBox>(QStringLiteral("cbaparencia_visual_sistema"));
        aparencia->setCurrentIndex(aparencia->findText(QStringLiteral("Nenhum")));
        emit aparencia->activated(aparencia->currentIndex());
        d.digita(QStringLiteral("edtsenha"), QStringLiteral("segredo1"));
        d.digita(QStringLiteral("edtconfirma_senha"), QStringLiteral("segredo1"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList()) << login.toStdString();
    }
    void usuario(int empresa, int codigo, const char* login) {
        executa("INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN, SENHA, DEPARTAMENTO_EMPRESA, "
                "ADMINISTRADOR_SISTEMA, INATIVO, APARENCIA_VISUAL_SISTEMA, CONSULTA_PRECO_CUSTO_PRODUTO, "
                "CADASTRO_PRECO_CUSTO_PRODUTO) VALUES (" +
                std::to_string(empresa) + ", " + std::to_string(codigo) + ", 'USUARIO', '" + login +
                "', 'x', 1, '2', '1', 'Nenhum', '2', '2')");
    }

    struct Cadastro {
        int empresa;
        int administrador;  // who is logged in to that company
        const char* login;
    };
    // The copy of company 1, then each user typed in the window of its company: every one
    // stores in its own company under a code nobody else holds.
    void copiaECadastra(const QStringList& copiados, std::initializer_list<Cadastro> cadastros) {
        executaEntrada(kEntrada, {true, true});
        ASSERT_EQ(mensagens(), (QStringList{kPergunta, kSucesso}));
        const int nova = linhas(QStringLiteral("SELECT MAX(CADASTRO) FROM CAD_EMPRESA")).value(0).toInt();
        ASSERT_EQ(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_USUARIO_SISTEMA WHERE EMPRESA = %1 ORDER BY 1")
                             .arg(nova)),
                  copiados);
        // Each company's generator hands out codes past every user, the copies included.
        const QString maior = linhas(QStringLiteral("SELECT MAX(CADASTRO) FROM CAD_USUARIO_SISTEMA")).value(0);
        for (int e = 1; e <= nova; ++e) {
            const QString gerador = QStringLiteral("CAD_USUARIO_SISTEMA_%1").arg(e, 3, 10, QLatin1Char('0'));
            EXPECT_EQ(linhas(QStringLiteral("SELECT IIF(GEN_ID(%1, 0) >= %2, 'S', 'N') FROM RDB$DATABASE")
                                 .arg(gerador, maior)),
                      QStringList{QStringLiteral("S")})
                << gerador.toStdString();
        }
        const int antes = linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_USUARIO_SISTEMA")).value(0).toInt();
        for (const Cadastro& c : cadastros) {
            SCOPED_TRACE(c.login);
            zx::empresa_atual = c.empresa;
            zx::usuario_logado = c.administrador;
            registraUsuario(QString::fromLatin1(c.login));
            EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA FROM CAD_USUARIO_SISTEMA WHERE LOGIN = '%1'")
                                 .arg(QLatin1String(c.login))),
                      QStringList{QString::number(c.empresa)});
        }
        const int total = antes + static_cast<int>(cadastros.size());
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT CADASTRO) FROM CAD_USUARIO_SISTEMA")),
                  QStringList{QStringLiteral("%1|%1").arg(total)});
    }

    int usuario_ = 0;
};

// A single company: administrator 1 and user 3 come over as 4 and 6; company 1's next users
// must not take them.
TEST_F(SuporteEmpresaUsuariosTest, NovosUsuariosDaEmpresa1NaoTomamOsCodigosDaCopia) {
    usuario(1, 3, "CAIXA");
    executa("ALTER SEQUENCE CAD_USUARIO_SISTEMA_001 RESTART WITH 3");
    copiaECadastra({QStringLiteral("4"), QStringLiteral("6")},
                   {{1, 1, "ANA"}, {1, 1, "BETO"}});
}

// Company 2's users start at 50: the copy (company 3) holds 51 and 53, which company 2's
// generator would hand out next.
TEST_F(SuporteEmpresaUsuariosTest, NovosUsuariosDasOutrasEmpresasNaoTomamOsCodigosDaCopia) {
    executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (2, 'SEGUNDA')");
    usuario(1, 3, "CAIXA");
    usuario(2, 50, "GERENTE");
    executa("INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA, PERMITE_CONSULTAR, "
            "PERMITE_GRAVAR, PERMITE_EXCLUIR, USA_SENHA_PREVENCAO_ALTERACAO) SELECT 2, 50, TELA_SISTEMA, "
            "PERMITE_CONSULTAR, PERMITE_GRAVAR, PERMITE_EXCLUIR, USA_SENHA_PREVENCAO_ALTERACAO "
            "FROM CAD_PRIVILEGIO_ACESSO WHERE EMPRESA = 1 AND USUARIO_SISTEMA = 1");
    executa("ALTER SEQUENCE CAD_USUARIO_SISTEMA_001 RESTART WITH 3");
    executa("CREATE SEQUENCE CAD_USUARIO_SISTEMA_002");
    executa("ALTER SEQUENCE CAD_USUARIO_SISTEMA_002 RESTART WITH 50");
    copiaECadastra({QStringLiteral("51"), QStringLiteral("53")},
                   {{2, 50, "ANA"}, {2, 50, "BETO"}});
}

}  // namespace suporte_empresa_usuarios_teste
}  // namespace zx::test
