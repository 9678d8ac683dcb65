// The support window's copy of company 1 on a real database: the new company's code, its row
// with texts, real numbers and dates as company 1 has them, its generators, its catalogues,
// and a copy the database refuses leaving nothing behind.

#include "admin/suporte_reparos_teste.h"
#include "database/instalacao/instalacao.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

#include <QSet>

#include <map>

namespace zx::test {
namespace suporte_empresa_teste {

constexpr const char* kEntrada = "N21DuplicarocadastrodaEmpresa11";
const QString kPergunta = QStringLiteral("Confirmação: Deseja duplicar o cadastro da empresa \"1\"?");
const QString kSucesso = QStringLiteral("Atenção: Cadastro da Empresa \"1\" Duplicado com Sucesso!");

const char* const kTabelas[] = {
    "CAD_USUARIO_SISTEMA",   "CAD_PRIVILEGIO_ACESSO",      "CAD_UNIDADE_MEDIDA_PRODUTO",
    "CAD_PLANO_CONTAS",      "CAD_INSTRUCAO_COBRANCA",     "CAD_CENTRO_CUSTO",
    "CAD_FORMA_PAGAMENTO",   "CAD_SITUACAO_TITULO",        "CAD_NATUREZA_OPERACAO",
    "CAD_REGISTRO_TELA_FAVORITO", "CAD_LEGISLACAO",
};

class SuporteEmpresaTest : public SuporteReparoTest {
protected:
    QSet<QString> geradores() {
        const QStringList l = linhas(QStringLiteral(
            "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        return QSet<QString>(l.begin(), l.end());
    }
    // The generators ending in "_" and the code, without that end.
    QSet<QString> geradoresDaEmpresa(const QString& codigo) {
        QSet<QString> bases;
        for (const QString& g : geradores()) {
            if (g.endsWith(QLatin1Char('_') + codigo)) {
                bases.insert(g.left(g.size() - codigo.size() - 1));
            }
        }
        return bases;
    }
    qint64 valorGerador(const QString& nome) {
        return linhas(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(nome)).value(0).toLongLong();
    }
    // The company's rows of a table without its first `omitidas` columns (the company, and the
    // user the row belongs to where users get new codes).
    QStringList linhasSemEmpresa(const char* tabela, int empresa, int omitidas = 1) {
        QStringList l = linhas(QStringLiteral("SELECT * FROM %1 WHERE EMPRESA = %2 ORDER BY 2, 3")
                                   .arg(QLatin1String(tabela))
                                   .arg(empresa));
        for (QString& s : l) {
            s = s.section(QLatin1Char('|'), omitidas);
        }
        return l;
    }
    // The company's codes in the table's second column, plus `deslocamento`.
    QStringList segundaColuna(const char* tabela, int empresa, int deslocamento = 0) {
        QStringList l = linhas(QStringLiteral("SELECT * FROM %1 WHERE EMPRESA = %2 ORDER BY 2, 3")
                                   .arg(QLatin1String(tabela))
                                   .arg(empresa));
        for (QString& s : l) {
            s = QString::number(s.section(QLatin1Char('|'), 1, 1).toInt() + deslocamento);
        }
        return l;
    }
    void usuario(int empresa, int codigo, const char* login) {
        executa("INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN, SENHA, DEPARTAMENTO_EMPRESA, "
                "ADMINISTRADOR_SISTEMA, INATIVO, APARENCIA_VISUAL_SISTEMA, CONSULTA_PRECO_CUSTO_PRODUTO, "
                "CADASTRO_PRECO_CUSTO_PRODUTO) VALUES (" +
                std::to_string(empresa) + ", " + std::to_string(codigo) + ", 'USUARIO', '" + login +
                "', 'x', 1, '2', '1', 'Nenhum', '2', '2')");
    }
    QString empresa(int codigo, const char* coluna) {
        return linhas(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(200)), '<nulo>') FROM CAD_EMPRESA "
                                     "WHERE CADASTRO = %2")
                          .arg(QLatin1String(coluna))
                          .arg(codigo))
            .value(0);
    }
    void assinaEmpresa1() {
        db::Statement st(banco(), "UPDATE CAD_EMPRESA SET HASH_MD5 = ?, HASH_MD5_QUANTIDADE = 17 WHERE CADASTRO = 1");
        st.param(0) = db::Value::bytes(instalacao::hash_empresa(banco(), 1).toStdString());
        st.execute();
    }
    QByteArray hashGravado(int codigo) {
        db::Statement st(banco(), "SELECT HASH_MD5 FROM CAD_EMPRESA WHERE CADASTRO = ?");
        st.param(0) = codigo;
        st.execute();
        return st.next() ? QByteArray::fromStdString(st.field(0).asBytes()) : QByteArray();
    }
    // Catalogue rows of company 1 in the tables the template leaves empty.
    void catalogosEmpresa1() {
        executa("INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'VENDAS')");
        executa("INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 7, 'OFICINA D''ÁGUA')");
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, '1.01', 'CAIXA')");
    }
};

// Companies 1 and 2: the copy is company 3, with company 1's values as the engine holds them,
// its generators and catalogues; a second run makes company 4.
TEST_F(SuporteEmpresaTest, CopiaAEmpresa1ComoNovaEmpresaEDeNovoNaSegundaVez) {
    executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (2, 'SEGUNDA')");
    // User codes are unique across companies: company 1's users come over past the greatest, 9.
    usuario(1, 5, "CAIXA");
    usuario(2, 9, "GERENTE");
    executa("INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA) "
            "SELECT 1, 5, TELA_SISTEMA FROM CAD_PRIVILEGIO_ACESSO WHERE EMPRESA = 1 AND USUARIO_SISTEMA = 1 "
            "ROWS 3");
    executa("UPDATE CAD_EMPRESA SET NOME = 'D''OESTE & FILHOS', FANTASIA = 'LOJA ''UM''', "
            "CONT_SERVICO_INTERVALO_VERIF = 1.5, ALIQUOTA_PIS = NULL, ALIQUOTA_COFINS = 7.6, "
            "DATA_REGISTRO_JUNTA = NULL, EMISSAO_CC = '2024-02-29', SITUACAO_TITULO_CONVENIO = 4, "
            "EMAIL_NOTFIS_INTERVALO_VERIF = NULL, LOGO_MARCA = 'imagem' WHERE CADASTRO = 1");
    assinaEmpresa1();
    catalogosEmpresa1();
    executa("CREATE SEQUENCE CAD_CENTRO_CUSTO_001");
    executa("ALTER SEQUENCE CAD_CENTRO_CUSTO_001 RESTART WITH 7");
    // A generator company 3 already has keeps its value.
    executa("ALTER SEQUENCE CAD_FAIXA_CEP_003 RESTART WITH 42");
    const QSet<QString> antes = geradores();

    executaEntrada(kEntrada, {true, true});
    EXPECT_EQ(mensagens(), (QStringList{kPergunta, kSucesso}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_EMPRESA ORDER BY 1")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    struct Coluna {
        const char* nome;
        QString esperado;
    };
    for (const Coluna& c : std::vector<Coluna>{
             {"NOME", QStringLiteral("D'OESTE & FILHOS")},
             {"FANTASIA", QStringLiteral("LOJA 'UM'")},
             {"IIF(CONT_SERVICO_INTERVALO_VERIF = 1.5, 'S', 'N')", QStringLiteral("S")},
             {"IIF(ALIQUOTA_COFINS = 7.6, 'S', 'N')", QStringLiteral("S")},
             {"IIF(ALIQUOTA_PIS = 0, 'S', 'N')", QStringLiteral("S")},
             {"IIF(EMAIL_NOTFIS_INTERVALO_VERIF = 0, 'S', 'N')", QStringLiteral("S")},
             {"DATA_REGISTRO_JUNTA", QStringLiteral("<nulo>")},
             {"EMISSAO_CC", empresa(1, "EMISSAO_CC")},
             {"SITUACAO_TITULO_CONVENIO", QStringLiteral("<nulo>")},
             {"IIF(LOGO_MARCA IS NULL, 'S', 'N')", QStringLiteral("S")},
             {"IMPRIME_QTD_CAIXA_ETIQUETA", empresa(1, "IMPRIME_QTD_CAIXA_ETIQUETA")},
             {"HASH_MD5_QUANTIDADE", QStringLiteral("17")},
         }) {
        EXPECT_EQ(empresa(3, c.nome), c.esperado) << c.nome;
    }
    EXPECT_EQ(empresa(1, "SITUACAO_TITULO_CONVENIO"), QStringLiteral("4"));
    EXPECT_EQ(hashGravado(3), instalacao::hash_empresa(banco(), 3));
    EXPECT_NE(hashGravado(3), hashGravado(1));

    // Every generator of company 1 has its twin for company 3; those of the copied catalogues
    // go on from company 1's value, the others start at 0.
    EXPECT_EQ(geradoresDaEmpresa(QStringLiteral("003")), geradoresDaEmpresa(QStringLiteral("001")));
    EXPECT_FALSE(antes.contains(QStringLiteral("CAD_CENTRO_CUSTO_003")));
    EXPECT_EQ(valorGerador(QStringLiteral("CAD_CENTRO_CUSTO_003")), 7);
    EXPECT_EQ(valorGerador(QStringLiteral("CAD_GRUPO_PRODUTO_003")), 0);
    EXPECT_EQ(valorGerador(QStringLiteral("CAD_FAIXA_CEP_003")), 42);

    EXPECT_EQ(valorGerador(QStringLiteral("CAD_USUARIO_SISTEMA_003")), 14);
    for (const char* tabela : kTabelas) {
        EXPECT_EQ(linhasSemEmpresa(tabela, 3, 2), linhasSemEmpresa(tabela, 1, 2)) << tabela;
    }
    for (const char* tabela : {"CAD_USUARIO_SISTEMA", "CAD_PRIVILEGIO_ACESSO", "CAD_REGISTRO_TELA_FAVORITO"}) {
        EXPECT_EQ(segundaColuna(tabela, 3), segundaColuna(tabela, 1, 9)) << tabela;
    }
    EXPECT_EQ(segundaColuna("CAD_CENTRO_CUSTO", 3), segundaColuna("CAD_CENTRO_CUSTO", 1));
    EXPECT_EQ(segundaColuna("CAD_USUARIO_SISTEMA", 3), (QStringList{QStringLiteral("10"), QStringLiteral("14")}));
    EXPECT_EQ(linhasSemEmpresa("CAD_CENTRO_CUSTO", 3).size(), 2);
    EXPECT_GT(linhasSemEmpresa("CAD_PRIVILEGIO_ACESSO", 3).size(), 3);
    EXPECT_TRUE(linhasSemEmpresa("CAD_CENTRO_CUSTO", 2).isEmpty());

    // Company 1's row hash broken meanwhile: the next copy is marked as the repairs mark such a row.
    executa("UPDATE CAD_EMPRESA SET HASH_MD5 = 'X' WHERE CADASTRO = 1");
    executaEntrada(kEntrada, {true, true});
    EXPECT_EQ(mensagens(), (QStringList{kPergunta, kSucesso}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT MAX(CADASTRO), COUNT(*) FROM CAD_EMPRESA")),
              QStringList{QStringLiteral("4|4")});
    EXPECT_EQ(hashGravado(4), QByteArray("0"));
    EXPECT_EQ(empresa(4, "HASH_MD5_QUANTIDADE"), QStringLiteral("0"));
    EXPECT_EQ(valorGerador(QStringLiteral("CAD_CENTRO_CUSTO_004")), 7);
    EXPECT_EQ(linhasSemEmpresa("CAD_CENTRO_CUSTO", 4), linhasSemEmpresa("CAD_CENTRO_CUSTO", 1));
    EXPECT_EQ(segundaColuna("CAD_USUARIO_SISTEMA", 4), segundaColuna("CAD_USUARIO_SISTEMA", 1, 14));
}

// Twelve companies, company 11 with generators of its own: only company 1's generators give
// company 13's, and none of them is made twice.
TEST_F(SuporteEmpresaTest, ComDozeEmpresasOsGeradoresDaEmpresa11NaoColidem) {
    for (int c = 2; c <= 12; ++c) {
        executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (" + std::to_string(c) + ", 'EMPRESA')");
    }
    executa("CREATE SEQUENCE CAD_CENTRO_CUSTO_001");
    executa("CREATE SEQUENCE CAD_CENTRO_CUSTO_011");
    executa("CREATE SEQUENCE CAD_SO_DA_EMPRESA_011");
    executa("CREATE SEQUENCE CAD_GLOBAL_1");

    executaEntrada(kEntrada, {true, true});
    EXPECT_EQ(mensagens(), (QStringList{kPergunta, kSucesso}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT MAX(CADASTRO) FROM CAD_EMPRESA")), QStringList{QStringLiteral("13")});
    const QSet<QString> de1 = geradoresDaEmpresa(QStringLiteral("001"));
    EXPECT_TRUE(de1.contains(QStringLiteral("CAD_CENTRO_CUSTO")));
    EXPECT_EQ(geradoresDaEmpresa(QStringLiteral("013")), de1);
    EXPECT_EQ(valorGerador(QStringLiteral("CAD_CENTRO_CUSTO_013")), 0);
}

// A catalogue the database refuses to copy: no company, generator or row stays, and the
// technician reads what failed.
TEST_F(SuporteEmpresaTest, CopiaRecusadaNaoDeixaNada) {
    catalogosEmpresa1();
    executa("CREATE SEQUENCE CAD_CENTRO_CUSTO_001");
    executa("CREATE EXCEPTION TESTE_COPIA_RECUSADA 'Unidade recusada pelo teste'");
    executa("CREATE TRIGGER TESTE_RECUSA_COPIA FOR CAD_UNIDADE_MEDIDA_PRODUTO BEFORE INSERT AS "
            "BEGIN IF (NEW.EMPRESA <> 1) THEN EXCEPTION TESTE_COPIA_RECUSADA; END");
    const QSet<QString> geradoresAntes = geradores();
    std::map<std::string, QStringList> antes;
    for (const char* tabela : kTabelas) {
        antes[tabela] = linhas(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QLatin1String(tabela)));
    }
    ASSERT_FALSE(linhasSemEmpresa("CAD_UNIDADE_MEDIDA_PRODUTO", 1).isEmpty());

    executaEntrada(kEntrada, {true, true});
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m[0], kPergunta);
    EXPECT_TRUE(m[1].startsWith(QStringLiteral("Atenção: Houveram problemas na Duplicação. Verifique...")))
        << m[1].toStdString();
    EXPECT_TRUE(m[1].contains(QStringLiteral("CAD_UNIDADE_MEDIDA_PRODUTO"))) << m[1].toStdString();
    EXPECT_FALSE(m[1].contains(QStringLiteral("CAD_USUARIO_SISTEMA"))) << m[1].toStdString();

    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(geradores(), geradoresAntes);
    for (const char* tabela : kTabelas) {
        EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QLatin1String(tabela))),
                  antes[tabela])
            << tabela;
    }
}

}  // namespace suporte_empresa_teste
}  // namespace zx::test
