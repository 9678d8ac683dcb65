// The support window's maintenance entries on real databases: the till's coupon columns put in
// the server's order, duplicated received documents marked, empty person types filled, stock
// lines loaded from a sheet; and the installation's fixed codes read from the start-up INI.

#include "admin/suporte/codigos_instalacao.h"
#include "admin/suporte_reparos_teste.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/udm.h"
#include "sales/digestos_teste.h"
#include "support/consultas.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <set>
#include <string>

namespace zx::test {
namespace suporte_manutencao_teste {

using admin::suporte::CodigoInstalacao;

// A start-up INI of the test's own, in force while the object lives.
class IniTeste {
public:
    explicit IniTeste(const QByteArray& conteudo) {
        QFile f(dir_.filePath(QStringLiteral("zentorix.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        f.close();
        qputenv("ZX_INI", f.fileName().toLocal8Bit());
    }
    ~IniTeste() { qunsetenv("ZX_INI"); }

private:
    QTemporaryDir dir_;
};

TEST(CodigosInstalacao, OIniSubstituiOPadraoEAChaveAusenteOMantem) {
    IniTeste ini(
        "[Zentorix]\r\nEmpresa=1\r\n[suporte]\r\nParceiro_B2W= 999 \r\n"
        "Fornecedores_Eletrodomesticos=1; 2 ;;3\r\nFornecedor_Colchoes=abc\r\n");
    EXPECT_EQ(admin::suporte::codigo_instalacao(CodigoInstalacao::ParceiroB2W), 999);
    EXPECT_EQ(admin::suporte::codigo_instalacao(CodigoInstalacao::ParceiroMobly), 314);
    EXPECT_EQ(admin::suporte::lista_codigo_instalacao_inteiros(
                  CodigoInstalacao::FornecedoresEletrodomesticos),
              (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(admin::suporte::lista_codigo_instalacao(CodigoInstalacao::ReferenciasColchao).size(),
              82);
    try {
        admin::suporte::codigo_instalacao(CodigoInstalacao::FornecedorColchoes);
        ADD_FAILURE() << "a code that is not a number was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Fornecedor_Colchoes"), std::string::npos) << e.what();
    }
}

TEST(CodigosInstalacao, SemIniValemOsPadroesDaLoja) {
    IniTeste ini("[Zentorix]\r\nEmpresa=1\r\n");
    struct Caso {
        CodigoInstalacao codigo;
        std::vector<int> esperado;
    };
    static const Caso casos[] = {
        {CodigoInstalacao::ParceiroB2W, {152}},
        {CodigoInstalacao::ParceiroMobly, {314}},
        {CodigoInstalacao::ParceiroCNova, {1906}},
        {CodigoInstalacao::ParceiroMagazineLuiza, {36275}},
        {CodigoInstalacao::TransportadoraFiliaisCidadeCep, {60}},
        {CodigoInstalacao::TransportadoraFiliaisAtualiza, {327}},
        {CodigoInstalacao::TransportadoraFiliaisCidade, {1507}},
        {CodigoInstalacao::SerieNotaEntregaTransportadora, {1}},
        {CodigoInstalacao::FornecedorVolumes, {5}},
        {CodigoInstalacao::FornecedorPrecoCusto1, {16}},
        {CodigoInstalacao::FornecedorPrecoCusto2, {45}},
        {CodigoInstalacao::FornecedorColchoes, {64}},
        {CodigoInstalacao::FornecedorMdfMdp, {1905}},
        {CodigoInstalacao::FornecedoresSemPrecoMarketplace, {5, 6277}},
        {CodigoInstalacao::FornecedoresEletrodomesticos, {7068, 8825, 7351, 6961, 10884}},
        {CodigoInstalacao::ProdutoLimiteValidacaoB2W, {5519}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.codigo));
        EXPECT_EQ(admin::suporte::lista_codigo_instalacao_inteiros(c.codigo), c.esperado);
    }
    EXPECT_TRUE(
        admin::suporte::codigo_instalacao_texto(CodigoInstalacao::CnpjSubstituicaoTributaria)
            .isEmpty());
    // One key per code, so one INI line never sets two of them.
    std::set<std::string> chaves;
    for (const auto& d : admin::suporte::tabela_codigos_instalacao()) {
        EXPECT_TRUE(chaves.insert(QString::fromLatin1(d.chave).toLower().toStdString()).second)
            << d.chave;
    }
}

class SuporteManutencaoTest : public SuporteReparoTest {
protected:
    void TearDown() override {
        janela_.reset();
        delete dm_frente_caixa;
        dm_frente_caixa = nullptr;
        caixa_.reset();
        SuporteReparoTest::TearDown();
    }

    // A copy of the till's template database on the cash-register data module.
    void conectaCaixa() {
        caixa_ = std::make_unique<TestDatabase>(
            (pastaModelo() + QStringLiteral("/FRENTE_CAIXA.FDB")).toStdString());
        dm_frente_caixa = new Tdm_frente_caixa;
        dm_frente_caixa->Firebird.setParams(caixa_->params());
        dm_frente_caixa->Firebird.connect();
    }
    void executaCaixa(const std::string& sql) { dm_frente_caixa->Firebird.execute(sql); }
    static QStringList colunas(db::Connection& banco, const char* tabela) {
        return linhas_consulta(
            banco, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                                  "RDB$RELATION_NAME = '%1' ORDER BY RDB$FIELD_POSITION")
                       .arg(QLatin1String(tabela)));
    }

    std::unique_ptr<TestDatabase> caixa_;
};

TEST_F(SuporteManutencaoTest, ColunasDoFrenteDeCaixaNaOrdemDoServidor) {
    conectaCaixa();
    // The till's tables out of order, its own columns in the middle.
    for (const char* sql :
         {"ALTER TABLE MOV_CUPOM_FISCAL ALTER VALOR_IMPOSTO POSITION 1",
          "ALTER TABLE MOV_CUPOM_FISCAL ALTER EMPRESA POSITION 60",
          "ALTER TABLE MOV_IT_CUPOM_FISCAL ALTER VALOR_IMPOSTO POSITION 2",
          "ALTER TABLE MOV_IT_CUPOM_FISCAL ALTER ALIQUOTA_IMPOSTO POSITION 9",
          "ALTER TABLE MOV_CUPOM_FISCAL_CONDICAO_PAGTO ALTER EMPRESA POSITION 5"}) {
        executaCaixa(sql);
    }
    struct Caso {
        const char* tabela;
        QStringList proprias;
    };
    const Caso casos[] = {
        {"MOV_CUPOM_FISCAL", {QStringLiteral("VALOR_IMPOSTO")}},
        {"MOV_IT_CUPOM_FISCAL",
         {QStringLiteral("ALIQUOTA_IMPOSTO"), QStringLiteral("VALOR_IMPOSTO")}},
        {"MOV_CUPOM_FISCAL_CONDICAO_PAGTO", {}},
    };
    QStringList antes;
    for (const Caso& c : casos) {
        antes << colunas(dm_frente_caixa->Firebird, c.tabela).join(u',');
    }

    executaEntrada("N244ReordenarasColunasdosCuponsFisicaisnoFrentedeCaixa1", {true, true});

    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral("Confirmação: Deseja reordenar as Colunas da tabela MOV_CUPOM_FISCAL no "
                           "Frente de Caixa?"),
            QStringLiteral("Atenção: Tabelas Atualizadas com Sucesso.")}));
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.tabela);
        const QStringList caixa = colunas(dm_frente_caixa->Firebird, c.tabela);
        // The server's columns the till also has, in the server's order, then the till's own.
        QStringList esperado;
        for (const QString& coluna : colunas(banco(), c.tabela)) {
            if (caixa.contains(coluna)) {
                esperado << coluna;
            }
        }
        esperado << c.proprias;
        EXPECT_EQ(caixa, esperado);
        EXPECT_NE(caixa.join(u','), antes[static_cast<int>(i)]);
    }
    // The server's PRODUTO and QUANTIDADE, which the till lacks, did not stop the repair.
    EXPECT_TRUE(colunas(banco(), "MOV_CUPOM_FISCAL").contains(QStringLiteral("PRODUTO")));
    EXPECT_FALSE(
        colunas(dm_frente_caixa->Firebird, "MOV_CUPOM_FISCAL").contains(QStringLiteral("PRODUTO")));
}

TEST_F(SuporteManutencaoTest, ColunasDoFrenteDeCaixaTodasOuNenhuma) {
    conectaCaixa();
    executaCaixa("ALTER TABLE MOV_CUPOM_FISCAL ALTER VALOR_IMPOSTO POSITION 1");
    // The last table refuses its change: the two moved before it must come back.
    executaCaixa("CREATE EXCEPTION TESTE_COLUNA_RECUSADA 'coluna recusada pelo teste'");
    executaCaixa(
        "CREATE TRIGGER TESTE_COLUNA_RECUSADA BEFORE ALTER TABLE AS BEGIN "
        "IF (RDB$GET_CONTEXT('DDL_TRIGGER', 'OBJECT_NAME') = 'MOV_CUPOM_FISCAL_CONDICAO_PAGTO') "
        "THEN "
        "EXCEPTION TESTE_COLUNA_RECUSADA; END");
    QStringList antes;
    for (const char* t :
         {"MOV_CUPOM_FISCAL", "MOV_IT_CUPOM_FISCAL", "MOV_CUPOM_FISCAL_CONDICAO_PAGTO"}) {
        antes << colunas(dm_frente_caixa->Firebird, t).join(u',');
    }

    executaEntrada("N244ReordenarasColunasdosCuponsFisicaisnoFrentedeCaixa1", {true, true});

    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 2) << m.join(u'\n').toStdString();
    EXPECT_TRUE(m[1].contains(QStringLiteral("coluna recusada pelo teste"))) << m[1].toStdString();
    QStringList depois;
    for (const char* t :
         {"MOV_CUPOM_FISCAL", "MOV_IT_CUPOM_FISCAL", "MOV_CUPOM_FISCAL_CONDICAO_PAGTO"}) {
        depois << colunas(dm_frente_caixa->Firebird, t).join(u',');
    }
    EXPECT_EQ(depois, antes);
}

TEST_F(SuporteManutencaoTest, SemFrenteDeCaixaConectadoNadaMuda) {
    executaEntrada("N244ReordenarasColunasdosCuponsFisicaisnoFrentedeCaixa1", {true, true});
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[1],
              QStringLiteral(
                  "Atenção: O Banco de Dados do Frente de Caixa não está conectado nesta estação. "
                  "Verifique..."));
}

TEST_F(SuporteManutencaoTest, NotasDuplicadasDaManifestacao) {
    struct Caso {
        int numero;
        const char* chave;
        const char* tipo_xml;
        const char* duplicada_depois;
    };
    // The complete document arrives first: the insert trigger misses the summaries after it.
    static const Caso casos[] = {
        {1, "41240111444777000161550010000001231000001234", "Completo", "Não"},
        {2, "41240111444777000161550010000001231000001234", "Resumido", "Sim"},
        {3, "41240111444777000161550010000001231000001234", "Resumido", "Sim"},
        {4, "41240111444777000161550010000009991000009999", "Resumido", "Não"},  // no complete one
    };
    for (const Caso& c : casos) {
        executa(
            QStringLiteral(
                "INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, CHAVE_ACESSO, TIPO_XML, "
                "DUPLICADA) VALUES (1, %1, '%2', '%3', 'Não')")
                .arg(c.numero)
                .arg(QLatin1String(c.chave), QLatin1String(c.tipo_xml))
                .toStdString());
    }
    ASSERT_EQ(linhas(QStringLiteral(
                  "SELECT COUNT(*) FROM MOV_REGISTRO_NF_DESTINADA WHERE DUPLICADA = 'Sim'")),
              QStringList{QStringLiteral("0")});

    executaEntrada("BtnMDeCorrigirNotasDuplicadas", {true, true});

    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral(
                               "Confirmação: Corrigir notas duplicadas na tela de Manifestação do "
                               "Destinatário?"),
                           QStringLiteral("Atenção: Correção concluída com sucesso.")}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(linhas(QStringLiteral(
                             "SELECT DUPLICADA FROM MOV_REGISTRO_NF_DESTINADA WHERE NUMERO = %1")
                             .arg(c.numero)),
                  QStringList{QString::fromUtf8(c.duplicada_depois)});
    }
}

TEST_F(SuporteManutencaoTest, NotasDuplicadasRecusadasNaoMudamNada) {
    executa(
        "INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, CHAVE_ACESSO, TIPO_XML, "
        "DUPLICADA) "
        "VALUES (1, 1, '41240111444777000161550010000001231000001234', 'Completo', 'Não')");
    executa(
        "INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, CHAVE_ACESSO, TIPO_XML, "
        "DUPLICADA) "
        "VALUES (1, 2, '41240111444777000161550010000001231000001234', 'Resumido', 'Não')");
    executa(
        "INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, CHAVE_ACESSO, TIPO_XML, "
        "DUPLICADA) "
        "VALUES (1, 3, '41240111444777000161550010000001231000001234', 'Resumido', 'Não')");
    executa("CREATE EXCEPTION TESTE_MDE_RECUSADA 'registro recusado pelo teste'");
    executa(
        "CREATE TRIGGER TESTE_MDE_RECUSADA_BU FOR MOV_REGISTRO_NF_DESTINADA BEFORE UPDATE AS BEGIN "
        "IF (NEW.NUMERO = 3) THEN EXCEPTION TESTE_MDE_RECUSADA; END");

    executaEntrada("BtnMDeCorrigirNotasDuplicadas", {true, true});

    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 2) << m.join(u'\n').toStdString();
    EXPECT_TRUE(m[1].startsWith(
                    QStringLiteral("Atenção: Erro ao corrigir notas fiscais duplicadas na tela de "
                                   "Manifestação do Destinatário.\n\n")) &&
                m[1].contains(QStringLiteral("registro recusado pelo teste")))
        << m[1].toStdString();
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT COUNT(*) FROM MOV_REGISTRO_NF_DESTINADA WHERE DUPLICADA = 'Sim'")),
              QStringList{QStringLiteral("0")});
}

TEST_F(SuporteManutencaoTest, TipoPessoaNuloPreenchidoUmaVezSo) {
    executa("CREATE SEQUENCE TESTE_PESSOA_ALTERADA");
    executa(
        "CREATE TRIGGER TESTE_PESSOA_ALTERADA_AU FOR CAD_PESSOA AFTER UPDATE AS DECLARE N BIGINT; "
        "BEGIN "
        "N = GEN_ID(TESTE_PESSOA_ALTERADA, 1); END");
    // Rows from before the type was kept: the registration's trigger held off while they go in.
    executa("ALTER TRIGGER CAD_PESSOA_03 INACTIVE");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF) VALUES (1, 'A', NULL)");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF) VALUES (2, 'B', '123.456.789-09')");
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, TIPO_PESSOA) VALUES (3, 'C', "
        "'123.456.789-09', 'Fisica')");
    executa("ALTER TRIGGER CAD_PESSOA_03 ACTIVE");
    const auto alteradas = [this] {
        return linhas(QStringLiteral("SELECT GEN_ID(TESTE_PESSOA_ALTERADA, 0) FROM RDB$DATABASE"))
            .value(0)
            .toInt();
    };

    executaEntrada("N234CorrigirocampoTIPOPESSOAdoCadastrodePessoas1", {true, true});
    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral(
                      "Confirmação: Deseja Corrigir o campo TIPO_PESSOA no Cadastro de Pessoas?"),
                  QStringLiteral("Atenção: Cadastro de Pessoas Atualizado com Sucesso.")}));
    EXPECT_EQ(alteradas(), 2);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA WHERE TIPO_PESSOA IS NULL")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT TIPO_PESSOA FROM CAD_PESSOA WHERE CADASTRO = 3")),
              QStringList{QStringLiteral("Fisica")});

    const QStringList depois = linhas(QStringLiteral("SELECT * FROM CAD_PESSOA ORDER BY CADASTRO"));
    executaEntrada("N234CorrigirocampoTIPOPESSOAdoCadastrodePessoas1", {true, true});
    EXPECT_EQ(alteradas(), 2);
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM CAD_PESSOA ORDER BY CADASTRO")), depois);
}

// The button "Teste": stock-movement items from a sheet, all of them or none.
class SuporteItensEstoqueTest : public SuporteManutencaoTest {
protected:
    void SetUp() override {
        SuporteManutencaoTest::SetUp();
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, CONTROLA_ESTOQUE, ESTOQUE) "
            "VALUES (1, 10, 'PARAFUSO', '2', 0)");
        executa(
            "INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, "
            "TIPO_MOVIMENTACAO_ESTOQUE) "
            "VALUES (1, 1, 'AJUSTE ENTRADA', 'Entrada')");
    }
    static QString planilha(const char* nome) {
        return qEnvironmentVariable("ZX_SOURCE_DIR") +
               QStringLiteral("/tests/fixtures/planilhas/") + QLatin1String(nome);
    }
    QStringList itens() {
        return linhas(QStringLiteral(
            "SELECT EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, MOTIVO_MOVIMENTACAO_ESTOQUE "
            "FROM MOV_IT_MOVIMENTACAO_ESTOQUE ORDER BY NUMERO, SEQ"));
    }
    double estoque() {
        return linhas(QStringLiteral(
                          "SELECT ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = 10"))
            .value(0)
            .toDouble();
    }
};

TEST_F(SuporteItensEstoqueTest, QuantidadeComVirgulaEVaziaComoZero) {
    const std::vector<RegistroHash> produto{registro_hash(
        QStringLiteral("CAD_PRODUTO"), {{QStringLiteral("EMPRESA"), QStringLiteral("1")}, {QStringLiteral("CADASTRO"), QStringLiteral("10")}})};
    grava_digestos(banco(), produto);
    messages().files = {planilha("estoque_itens.csv")};
    executaEntrada("Button1", {true, true});

    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 3) << m.join(u'\n').toStdString();
    EXPECT_EQ(m[0],
              QStringLiteral(
                  "Confirmação: Deseja gerar os registros da tabela MOV_IT_MOVIMENTACAO_ESTOQUE?"));
    EXPECT_EQ(m[1], QStringLiteral("Arquivo: CSV|*.csv|Excel(xls)|*.xls|Excel(xlsx)|*.xlsx"))
        << m[1].toStdString();
    EXPECT_EQ(m[2], QStringLiteral("Atenção: Registros gerados com sucesso. Verifique..."));
    const QStringList l = itens();
    ASSERT_EQ(l.size(), 2) << l.join(u'\n').toStdString();
    const auto coluna = [&l](int linha, int c) { return l[linha].split(u'|')[c]; };
    EXPECT_EQ(l[0].section(u'|', 0, 3), QStringLiteral("1|500|1|10"));
    EXPECT_DOUBLE_EQ(coluna(0, 4).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(coluna(1, 4).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(coluna(0, 5).toDouble(), 1.0);
    // The item trigger moved the stock by the lines written, and the product's digest holds.
    EXPECT_DOUBLE_EQ(estoque(), 12.5);
    EXPECT_EQ(marcas_digestos(banco(), produto), QStringList{QStringLiteral("S")});
}

TEST_F(SuporteItensEstoqueTest, LinhaComLetrasNaoGeraNadaENomeiaALinha) {
    messages().files = {planilha("estoque_itens_letras.csv")};
    executaEntrada("Button1", {true, true});

    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 3) << m.join(u'\n').toStdString();
    EXPECT_TRUE(m[2].contains(QStringLiteral("linha 3")) &&
                m[2].contains(QStringLiteral("coluna C")) && m[2].contains(QStringLiteral("DOIS")))
        << m[2].toStdString();
    EXPECT_TRUE(itens().isEmpty());
    EXPECT_DOUBLE_EQ(estoque(), 0.0);
}

TEST_F(SuporteItensEstoqueTest, ArquivoCanceladoOuIlegivelNaoGeraNada) {
    executaEntrada("Button1", {true});  // the file dialog cancelled: nothing more is shown
    EXPECT_EQ(mensagens().size(), 2);
    QTemporaryDir dir;
    const QString quebrado = dir.filePath(QStringLiteral("estoque.xlsx"));
    QFile f(quebrado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é uma planilha");
    f.close();
    messages().files = {quebrado};
    executaEntrada("Button1", {true, true});
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 3) << m.join(u'\n').toStdString();
    EXPECT_TRUE(m[2].contains(QStringLiteral("Não foi possível ler a planilha")))
        << m[2].toStdString();
    EXPECT_TRUE(itens().isEmpty());
}

}  // namespace suporte_manutencao_teste
}  // namespace zx::test
