// The support window's catalogue repairs on a real database, run from its menu: product photos
// moved into one folder per product (an existing photo wins, a half copy never counts), site
// texts in capitalised words, NCM codes with digits only and the dotted rows nobody uses
// deleted, the NCM key columns widened in one transaction, and the committed stock rebuilt from
// a year of open orders by the injected clock.

#include "admin/suporte_reparos_teste.h"
#include "common/hash_registros.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace zx::test {
namespace suporte_catalogo_teste {

// Runs each repair by giving its menu entry's name and a list of answers to executaEntrada, then
// compares the dialogs collected by mensagens and reads the tables or folders back. Where a
// product's row is expected to change, its hash is stored before the run and checked against the
// row afterwards. The clock, the server folder, the progress bar's pause and the list of hash
// records are globals shared with the program; TearDown resets the first three, and the hash
// helpers replace the list on each call. The derived fixture for the NCM columns adds a snapshot
// of columns and keys and a way to build the 10-character schema.
const char* const kFotos = "ConverterFotosProdutosNovoFormato";
const char* const kTextos = "N212AlterarInformaesdosProdutosdoSiteparaNovoFormato1";
const char* const kClassificacao = "N214AtualizarCadastrodeClassificaoFiscalnoCadastrodeProdutoeNota1";
const char* const kExcluiAntigas = "N215ExcluirasClassificaesFiscaiscomCadastronoFormatoAntigo1";
const char* const kAmplia = "N213AlterarCadastrodatabelaCADCLASSIFICACAOFISCALpara25caracteres1";
const char* const kEmpenhado = "N228AtualizarQuantidadesEmpenhadasdosProdutos1";

class SuporteCatalogoTest : public SuporteReparoTest {
protected:
    void SetUp() override {
        SuporteReparoTest::SetUp();
        // No pause at the end of the progress bar, so each run returns at once; TearDown sets 1000
        // again.
        pausa_final_barra_progresso = 0;
    }
    void TearDown() override {
        // The clock is global: a fixed date left in it would reach the tests that run later.
        relogio = [] { return QDateTime::currentDateTime(); };
        // The photo tests point this at a temporary folder local to the test, which is already
        // deleted when TearDown runs.
        diretorio_servidor.clear();
        pausa_final_barra_progresso = 1000;
        SuporteReparoTest::TearDown();
    }
    // Inserts a product of company 1 with the columns every test needs. The two optional texts are
    // pasted into the SQL, so they must list the same number of items, without a leading comma and
    // with text values already quoted: "CONTROLA_ESTOQUE, ESTOQUE_EMPENHADO" goes with "'2', 9".
    void produto(int cadastro, const std::string& colunas = {}, const std::string& valores = {}) {
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
                "ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO" +
                (colunas.empty() ? "" : ", " + colunas) + ") VALUES (1, " + std::to_string(cadastro) +
                ", '1', '1', 'PRODUTO " + std::to_string(cadastro) + "'" +
                (valores.empty() ? "" : ", " + valores) + ")");
    }
    // First row of the query, or an empty string when there is no row. A null column comes back as
    // "<null>", so the two cases can be told apart.
    QString valor(const QString& sql) { return linhas(sql).value(0); }
    // Names one product row by its key, as the hash functions expect it; the company is fixed at
    // 1, as in produto.
    static RegistroHash chaveProduto(int cadastro) {
        return registro_hash(QStringLiteral("CAD_PRODUTO"), {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                                             {QStringLiteral("CADASTRO"), QString::number(cadastro)}});
    }
    // Stores the hash of the product's row as it is now. The function that writes hashes receives
    // only the connection and takes its rows from the global list, so the list is set first. Call
    // it once the row has its starting values and before the repair runs.
    void gravaHashProduto(int cadastro) {
        registros_hash = {chaveProduto(cadastro)};
        // Reuses a transaction that is already open; the commit below then ends that one too.
        banco().defaultTransaction().startIfNone();
        grava_hash_registros(banco());
        banco().defaultTransaction().commit();
    }
    // Checks the stored hash against the row's present values. The result comes back in the first
    // field of the record itself, where "S" means they match, so the list must hold just this one
    // record for front to be the right one.
    bool hashProdutoConfere(int cadastro) {
        registros_hash = {chaveProduto(cadastro)};
        verifica_hash_registros(banco());
        return registros_hash.front()[0] == QLatin1String("S");
    }
};

// Creates the missing folders first, since opening a file does not. A failed ASSERT leaves only
// this function, not the test that called it.
void escreve(const QString& arquivo, const QByteArray& conteudo) {
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << arquivo.toStdString();
    f.write(conteudo);
}

// A file that is missing or cannot be opened reads as "<ausente>", which keeps it apart from an
// empty file; the case without any photo relies on this.
QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

TEST_F(SuporteCatalogoTest, FotosNaPastaDoProdutoEAFotoExistenteVence) {
    QTemporaryDir servidor;
    diretorio_servidor = servidor.path();
    const QString raiz = servidor.filePath(QStringLiteral("Foto/Produto"));
    // For product 15 the old path ends in Empresa_001/Produto_15.jpg and the new one in
    // Produto_01_15/01.jpg, both under Foto/Produto.
    const auto antiga = [&](int p) { return raiz + QStringLiteral("/Empresa_001/Produto_%1.jpg").arg(p); };
    const auto nova = [&](int p) { return raiz + QStringLiteral("/Produto_01_%1/01.jpg").arg(p); };
    struct Caso {
        int produto;
        QByteArray antiga;   // empty: no old file
        QByteArray nova;     // what 01.jpg holds before, empty: none
        QByteArray meia;     // a copy cut short left under the temporary name
        // Whether the old file is still there after the run; false as well for a product that had
        // none.
        bool antiga_fica;
        // Content of 01.jpg after the run, "<ausente>" when there should be no file.
        QByteArray nova_depois;
        // Used as a yes or no: any value but 0 expects exactly one row, "1|Foto".
        int linhas_foto;
    };
    const QByteArray foto15(5000, 'a');
    const QByteArray foto16("foto antiga 16");
    const QByteArray foto18(3000, 'c');
    // Product 15 is a plain move. Product 16 already has a new photo, so the old file stays and no
    // row is added. Product 17 has no photo at all. Product 18 has the first 100 of its 3000 bytes
    // left under the temporary name, and must still end with the whole photo.
    const std::vector<Caso> casos = {
        {15, foto15, {}, {}, false, foto15, 1},
        {16, foto16, "ja convertida", {}, true, "ja convertida", 0},
        {17, {}, {}, {}, false, "<ausente>", 0},
        {18, foto18, {}, foto18.left(100), false, foto18, 1},
    };
    for (const Caso& c : casos) {
        produto(c.produto);
        if (!c.antiga.isEmpty()) {
            escreve(antiga(c.produto), c.antiga);
        }
        if (!c.nova.isEmpty()) {
            escreve(nova(c.produto), c.nova);
        }
        // An empty content means the file is not created, so each case starts with just the files
        // it names.
        if (!c.meia.isEmpty()) {
            escreve(nova(c.produto) + QStringLiteral(".tmp"), c.meia);
        }
    }

    executaEntrada(kFotos, {true});

    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral(
                               "Confirmação: Deseja Atualizar o Cadastro de Fotos dos Produtos para o "
                               "Novo Formato?")}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produto);
        EXPECT_EQ(QFileInfo::exists(antiga(c.produto)), c.antiga_fica);
        EXPECT_EQ(le(nova(c.produto)), c.nova_depois);
        // Holds for every case, including the one that started with a temporary file.
        EXPECT_FALSE(QFileInfo::exists(nova(c.produto) + QStringLiteral(".tmp")));
        // The row goes with the move: product 16 has a photo in the new place but gets no row,
        // because nothing was moved for it.
        EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, DESCRICAO FROM CAD_IT_PRODUTO_FOTO WHERE EMPRESA = 1 AND "
                                        "CADASTRO = %1")
                             .arg(c.produto)),
                  c.linhas_foto ? QStringList{QStringLiteral("1|Foto")} : QStringList{});
    }
}

TEST_F(SuporteCatalogoTest, NaoNaPerguntaNenhumaFotoMuda) {
    QTemporaryDir servidor;
    diretorio_servidor = servidor.path();
    const QString velha = servidor.filePath(QStringLiteral("Foto/Produto/Empresa_001/Produto_15.jpg"));
    produto(15);
    escreve(velha, "foto");
    executaEntrada(kFotos, {false});
    EXPECT_TRUE(QFileInfo::exists(velha));
    // Checks the folder and not just the photo, so an empty folder made before the question would
    // be noticed too.
    EXPECT_FALSE(QFileInfo::exists(servidor.filePath(QStringLiteral("Foto/Produto/Produto_01_15"))));
}

TEST_F(SuporteCatalogoTest, TextosDoSiteEmPalavrasCapitalizadas) {
    executa("INSERT INTO CAD_COR_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'AZUL MARINHO')");
    // A null description has to stay null and not turn into an empty text.
    executa("INSERT INTO CAD_COR_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, NULL)");
    // The small word "DE" is expected in lower case, unlike the words around it.
    executa("INSERT INTO CAD_ESTRUTURA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 'A', 'MESA DE JANTAR')");
    executa("INSERT INTO CAD_IT_ESPECIFICACAO_TECNICA (EMPRESA, CADASTRO, SEQ, ESPECIFICACAO_TECNICA) VALUES "
            "(1, 1, 1, 'ALTURA TOTAL')");
    produto(1, "DESCRICAO_ESTRUTURA, OBSERVACAO_SITE", "'CADEIRA ESTOFADA', 'CADEIRA MUITO CONFORTAVEL'");
    // Already in the new form, so the run must leave it as it is.
    produto(2, "DESCRICAO_ESTRUTURA", "'Cadeira'");
    executa("INSERT INTO CAD_IT_PRODUTO_ESPECIF_TECNICA (EMPRESA, PRODUTO, SEQ, ESPECIFICACAO_TECNICA, DESCRICAO) "
            "VALUES (1, 1, 1, 'LARGURA', 'MADEIRA MACICA')");
    // Stored while the texts are still in capitals, so the check at the end compares the hash with
    // the row as the repair left it.
    gravaHashProduto(1);

    executaEntrada(kTextos, {true});

    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral(
                               "Confirmação: Deseja atualizar os cadastros de produtos do site para o "
                               "formato novo?")}));
    struct Caso {
        const char* consulta;
        const char* esperado;
    };
    // Each query yields a single value, and a failure prints the query itself. The last one joins
    // two columns with a bar to check both at once.
    static const Caso casos[] = {
        {"SELECT DESCRICAO FROM CAD_COR_PRODUTO WHERE CADASTRO = 1", "Azul Marinho"},
        {"SELECT DESCRICAO FROM CAD_COR_PRODUTO WHERE CADASTRO = 2", "<null>"},
        {"SELECT DESCRICAO FROM CAD_ESTRUTURA_PRODUTO WHERE CADASTRO = 'A'", "Mesa de Jantar"},
        {"SELECT ESPECIFICACAO_TECNICA FROM CAD_IT_ESPECIFICACAO_TECNICA", "Altura Total"},
        {"SELECT DESCRICAO_ESTRUTURA FROM CAD_PRODUTO WHERE CADASTRO = 1", "Cadeira Estofada"},
        // The site's observation capitalises only the first word.
        {"SELECT OBSERVACAO_SITE FROM CAD_PRODUTO WHERE CADASTRO = 1", "Cadeira muito confortavel"},
        {"SELECT DESCRICAO_ESTRUTURA FROM CAD_PRODUTO WHERE CADASTRO = 2", "Cadeira"},
        {"SELECT ESPECIFICACAO_TECNICA || '|' || DESCRICAO FROM CAD_IT_PRODUTO_ESPECIF_TECNICA",
         "Largura|Madeira Macica"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(valor(QString::fromUtf8(c.consulta)), QString::fromUtf8(c.esperado)) << c.consulta;
    }
    EXPECT_TRUE(hashProdutoConfere(1));
}

// Two entries run one after the other on the same data, since the second depends on what the first
// did: converting 9403.60.00 to 94036000 in the product and the invoice item is what leaves the
// dotted row without users.
TEST_F(SuporteCatalogoTest, ClassificacaoSoComDigitosEAsAntigasSemUsoExcluidas) {
    produto(1, "CLASSIFICACAO_FISCAL", "'9403.60.00'");
    produto(2, "CLASSIFICACAO_FISCAL", "'94036000'");
    // A product without a code must keep its null.
    produto(3);
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL) "
            "VALUES (1, 1, 10, 'NF', '1')");
    executa("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, CLASSIFICACAO_FISCAL) "
            "VALUES (1, 1, 10, 1, 1, '9403.60.00')");
    // After the conversion each code stands for one case: 9403.60.00 is dotted and no longer used,
    // 94036000 has digits only, 8471.30.12 is dotted but taken by product 4 later on, and
    // 1234.56.78 is dotted and used by nobody.
    for (const char* ncm : {"9403.60.00", "94036000", "8471.30.12", "1234.56.78"}) {
        executa(std::string("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('") + ncm +
                "', 'NCM " + ncm + "', 'N')");
    }
    // Product 1 is the one whose code changes, so its hash is the one worth following.
    gravaHashProduto(1);

    executaEntrada(kClassificacao, {true});

    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral(
                               "Confirmação: Atualizar Classificação Fiscal no Cadastro de Produtos e Nota?")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, CLASSIFICACAO_FISCAL FROM CAD_PRODUTO ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|94036000"), QStringLiteral("2|94036000"), QStringLiteral("3|<null>")}));
    EXPECT_EQ(valor(QStringLiteral("SELECT CLASSIFICACAO_FISCAL FROM MOV_IT_NOTA_VENDA_PRODUTO")),
              QStringLiteral("94036000"));
    EXPECT_TRUE(hashProdutoConfere(1));

    // A product entered afterwards with a dotted code keeps that row in use.
    produto(4, "CLASSIFICACAO_FISCAL", "'8471.30.12'");
    // Product 4 was entered after the conversion, so its dotted code is still in use when this
    // entry runs.
    executaEntrada(kExcluiAntigas, {true});

    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral(
                               "Confirmação: Excluir os Cadastros de Classificação Fiscal com o Formato "
                               "Antigo?")}));
    // The two dotted rows without users are gone; 8471.30.12 stays for product 4 and 94036000 has
    // no dots.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_CLASSIFICACAO_FISCAL ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("8471.30.12"), QStringLiteral("94036000")}));
}

// "Não" to each entry's question: nothing else is shown and nothing changes.
TEST_F(SuporteCatalogoTest, NaoNaPerguntaNadaMuda) {
    // The rows below give the text, NCM and committed stock entries something to change, so an
    // unchanged snapshot means the answer was respected and not that there was no work to do.
    executa("UPDATE CAD_EMPRESA SET EMPENHAR_ORDEM_SERVICO = '2' WHERE CADASTRO = 1");
    executa("INSERT INTO CAD_COR_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'AZUL MARINHO')");
    executa("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('1234.56.78', 'N', 'N')");
    produto(1, "CLASSIFICACAO_FISCAL, DESCRICAO_ESTRUTURA, ESTOQUE_EMPENHADO", "'9403.60.00', 'CADEIRA', 9");
    // Whole rows of the three tables, so a change in any column shows and not just in those the
    // entries are meant to write.
    const auto retrato = [this] {
        return linhas(QStringLiteral("SELECT * FROM CAD_PRODUTO")) +
               linhas(QStringLiteral("SELECT * FROM CAD_COR_PRODUTO")) +
               linhas(QStringLiteral("SELECT * FROM CAD_CLASSIFICACAO_FISCAL"));
    };
    confereNaoNadaMuda({kTextos, kClassificacao, kExcluiAntigas, kAmplia, kEmpenhado}, retrato);
}

// ---- the NCM key columns -------------------------------------------------------------------

class AmpliaClassificacaoTest : public SuporteCatalogoTest {
protected:
    // Each key column with its length, and the keys of the NCM table (primary, and the foreign
    // keys pointing at it by the table they come from).
    QStringList estrutura() {
        // Reads the lengths from Firebird's system tables, in characters and not bytes. Sorted by
        // the text itself, the three columns come out in a fixed order, ahead of the keys added
        // next.
        QStringList r = linhas(QStringLiteral(
            "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) || '=' || "
            "F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
            "RF.RDB$FIELD_SOURCE WHERE (RF.RDB$RELATION_NAME = 'CAD_CLASSIFICACAO_FISCAL' AND "
            "RF.RDB$FIELD_NAME = 'CADASTRO') OR (RF.RDB$RELATION_NAME IN ('CAD_PRODUTO', "
            "'MOV_IT_NOTA_VENDA_PRODUTO') AND RF.RDB$FIELD_NAME = 'CLASSIFICACAO_FISCAL') ORDER BY 1"));
        // A foreign key is followed through its reference entry to the primary key it points at,
        // and kept if that belongs to the NCM table. The left joins keep the primary key's own
        // row, which has no reference entry. Only table and kind are listed, so keys created again
        // under other names still compare equal.
        r << linhas(QStringLiteral(
            "SELECT TRIM(RC.RDB$RELATION_NAME) || ' ' || TRIM(RC.RDB$CONSTRAINT_TYPE) FROM "
            "RDB$RELATION_CONSTRAINTS RC LEFT JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = "
            "RC.RDB$CONSTRAINT_NAME LEFT JOIN RDB$RELATION_CONSTRAINTS D ON D.RDB$CONSTRAINT_NAME = "
            "R.RDB$CONST_NAME_UQ WHERE (RC.RDB$RELATION_NAME = 'CAD_CLASSIFICACAO_FISCAL' AND "
            "RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY') OR (RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND "
            "D.RDB$RELATION_NAME = 'CAD_CLASSIFICACAO_FISCAL') ORDER BY 1"));
        return r;
    }
    // An older database: the key columns of 10 characters, with the foreign keys to the table.
    void colunasDe10() {
        // The primary key can only be dropped by its name, so the name is looked up.
        const QString pk = valor(QStringLiteral(
            "SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = "
            "'CAD_CLASSIFICACAO_FISCAL' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
        // The columns are dropped and added again because Firebird does not shrink a VARCHAR in
        // place. Their contents go with them, so this has to run before any row is inserted. The
        // order matters: the primary key goes before its column, and it must exist again before
        // the foreign keys can refer to it.
        for (const std::string& sql : {
                 "ALTER TABLE CAD_CLASSIFICACAO_FISCAL DROP CONSTRAINT " + pk.toStdString(),
                 std::string("ALTER TABLE CAD_CLASSIFICACAO_FISCAL DROP CADASTRO"),
                 std::string("ALTER TABLE CAD_CLASSIFICACAO_FISCAL ADD CADASTRO VARCHAR(10) NOT NULL"),
                 std::string("ALTER TABLE CAD_PRODUTO DROP CLASSIFICACAO_FISCAL"),
                 std::string("ALTER TABLE CAD_PRODUTO ADD CLASSIFICACAO_FISCAL VARCHAR(10)"),
                 std::string("ALTER TABLE MOV_IT_NOTA_VENDA_PRODUTO DROP CLASSIFICACAO_FISCAL"),
                 std::string("ALTER TABLE MOV_IT_NOTA_VENDA_PRODUTO ADD CLASSIFICACAO_FISCAL VARCHAR(10)"),
                 std::string("ALTER TABLE CAD_CLASSIFICACAO_FISCAL ADD PRIMARY KEY (CADASTRO)"),
                 std::string("ALTER TABLE CAD_PRODUTO ADD FOREIGN KEY (CLASSIFICACAO_FISCAL) REFERENCES "
                             "CAD_CLASSIFICACAO_FISCAL (CADASTRO)"),
                 std::string("ALTER TABLE MOV_IT_NOTA_VENDA_PRODUTO ADD FOREIGN KEY (CLASSIFICACAO_FISCAL) "
                             "REFERENCES CAD_CLASSIFICACAO_FISCAL (CADASTRO)")}) {
            executa(sql);
        }
    }
};

const QString kPerguntaAmplia =
    QStringLiteral("Confirmação: Deseja alterar o cadastro da tabela CAD_CLASSIFICACAO_FISCAL?");

TEST_F(AmpliaClassificacaoTest, NoEsquemaAtualJaTem25EFicaComoEsta) {
    // Columns and keys together, so the comparison at the end also notices a key that was dropped
    // and not created again.
    const QStringList antes = estrutura();
    // The first three entries are the columns; the test means nothing if they are not at 25 to
    // begin with.
    ASSERT_EQ(antes.mid(0, 3), (QStringList{QStringLiteral("CAD_CLASSIFICACAO_FISCAL.CADASTRO=25"),
                                            QStringLiteral("CAD_PRODUTO.CLASSIFICACAO_FISCAL=25"),
                                            QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO.CLASSIFICACAO_FISCAL=25")}));

    // The second answer closes the notice that follows the question.
    executaEntrada(kAmplia, {true, true});

    EXPECT_EQ(mensagens(),
              (QStringList{kPerguntaAmplia,
                           QStringLiteral("Atenção: Os campos da Classificação Fiscal já possuem 25 caracteres.")}));
    EXPECT_EQ(estrutura(), antes);
}

TEST_F(AmpliaClassificacaoTest, ColunasDe10AmpliadasOuNadaMuda) {
    colunasDe10();
    // The NCM row comes before the product, whose foreign key needs it.
    executa("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('94036000', 'M', 'N')");
    produto(1, "CLASSIFICACAO_FISCAL", "'94036000'");
    // The state both refused runs must return to, keys included.
    const QStringList de10 = estrutura();
    const QStringList chaves = {QStringLiteral("CAD_CLASSIFICACAO_FISCAL PRIMARY KEY"),
                                QStringLiteral("CAD_PRODUTO FOREIGN KEY"),
                                QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO FOREIGN KEY")};
    ASSERT_EQ(de10, QStringList({QStringLiteral("CAD_CLASSIFICACAO_FISCAL.CADASTRO=10"),
                                 QStringLiteral("CAD_PRODUTO.CLASSIFICACAO_FISCAL=10"),
                                 QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO.CLASSIFICACAO_FISCAL=10")}) +
                          chaves);
    const QString desabilitar = QStringLiteral("Confirmação: Desabilitar os Indices?");
    const QString alterar = QStringLiteral("Confirmação: Alterar o Tamanho dos Campos?");
    const QString criar = QStringLiteral("Confirmação: Criar os Indices Novos?");
    struct Caso {
        const char* nome;
        // One answer for each window in the order shown, the closing notice included.
        std::initializer_list<bool> respostas;
        // Every dialog expected, in order; it has as many entries as there are answers.
        QStringList vistas;
        // True when the run should end with 25 characters, false when the structure must be as
        // before.
        bool ampliadas;
    };
    // The cases share one database, so the refusals come first and the run that widens the columns
    // comes last: after it there would be nothing left for the others to refuse.
    const Caso casos[] = {
        {"Não to dropping the keys while the primary key is there",
         {true, false, true},
         {kPerguntaAmplia, desabilitar,
          QStringLiteral("Atenção: Impossível Continuar. Exclua os Indices para Alterar os Campos...")},
         false},
        // Without the new keys the table would stay without its primary key: nothing is kept.
        {"Não to the new keys",
         {true, true, true, false, true},
         {kPerguntaAmplia, desabilitar, alterar, criar, QStringLiteral("Atenção: Erro ao Criar o Indice. Verifique...")},
         false},
        {"every question answered Sim",
         {true, true, true, true, true},
         {kPerguntaAmplia, desabilitar, alterar, criar,
          QStringLiteral("Atenção: Atualização Concluída com Sucesso. Importar SQL da Tabela IBPT Nova.")},
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executaEntrada(kAmplia, c.respostas);
        EXPECT_EQ(mensagens(), c.vistas);
        if (c.ampliadas) {
            // The new keys must be of the same kinds and on the same tables as the old ones.
            EXPECT_EQ(estrutura(),
                      QStringList({QStringLiteral("CAD_CLASSIFICACAO_FISCAL.CADASTRO=25"),
                                   QStringLiteral("CAD_PRODUTO.CLASSIFICACAO_FISCAL=25"),
                                   QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO.CLASSIFICACAO_FISCAL=25")}) +
                          chaves);
        } else {
            // In the second case dropping the keys and changing the size were already accepted,
            // and the refusal at the last question still has to bring back both the lengths and
            // the keys.
            EXPECT_EQ(estrutura(), de10);
        }
        // The product's code must survive in every case, also when its column was widened.
        EXPECT_EQ(valor(QStringLiteral("SELECT CLASSIFICACAO_FISCAL FROM CAD_PRODUTO WHERE CADASTRO = 1")),
                  QStringLiteral("94036000"));
    }
    // Now 25 characters wide: the next run says so.
    executaEntrada(kAmplia, {true, true});
    // The second message is the notice; value gives an empty string if there is none, so the test
    // fails without reading past the end.
    EXPECT_EQ(mensagens().value(1),
              QStringLiteral("Atenção: Os campos da Classificação Fiscal já possuem 25 caracteres."));
}

// ---- committed stock ---------------------------------------------------------------------

TEST_F(SuporteCatalogoTest, EstoqueEmpenhadoDeUmAnoDeOrdensAbertas) {
    // A leap day on purpose: one year earlier there is no 29 February, so the period starts on
    // 28/02/2023. Orders of that day count and those of the 27th do not.
    relogio = [] { return QDateTime(QDate(2024, 2, 29), QTime(10, 0)); };
    // The client that every order below refers to.
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (5, 'CLIENTE')");
    // 1 and 3 control their stock, 2 does not; each starts with a committed stock of its own.
    produto(1, "CONTROLA_ESTOQUE, ESTOQUE_EMPENHADO", "'2', 9");
    // Has an approved order of 6 but does not control its stock, so its 4 must become 0.
    produto(2, "CONTROLA_ESTOQUE, ESTOQUE_EMPENHADO", "'1', 4");
    // Controls its stock but has no order, so its 7 must become 0 as well.
    produto(3, "CONTROLA_ESTOQUE, ESTOQUE_EMPENHADO", "'2', 7");
    struct Ordem {
        // The part of the name shared by the header table MOV_ and the item table MOV_IT_.
        const char* tabela;
        int numero;
        const char* status;
        const char* emissao;
        int produto;
        double quantidade;
        // Goes to the item and not to the order: the closed order 4 is left out because its item
        // is cancelled.
        const char* cancelado;
    };
    // What counts for product 1: 3 + 2, from 28/02/2023 on.
    static const Ordem ordens[] = {
        {"ORDEM_SERVICO", 1, "Aberta", "2023-02-28", 1, 3, "Não"},
        {"ORDEM_SERVICO", 2, "Fechada", "2023-02-27", 1, 100, "Não"},
        {"ORDEM_SERVICO", 3, "Faturada", "2023-06-01", 1, 50, "Não"},
        {"ORDEM_SERVICO", 4, "Fechada", "2023-06-01", 1, 20, "Sim"},
        {"PEDIDO_VENDA", 1, "Aprovado", "2023-02-28", 1, 2, "Não"},
        {"PEDIDO_VENDA", 2, "Pendente", "2023-06-01", 1, 40, "Não"},
        {"PEDIDO_VENDA", 3, "Aprovado", "2023-06-01", 2, 6, "Não"},
    };
    // For product 1, service order 1 gives 3 and sales order 1 gives 2. The others drop out by
    // date (100), by status (50 and 40) or by a cancelled item (20). The quantities differ, so a
    // wrong total points at the order that slipped in: 55 would mean the invoiced one.
    for (const Ordem& o : ordens) {
        // Only the service order's insert gets this extra column and its value.
        const std::string extra = std::string(o.tabela) == "ORDEM_SERVICO" ? ", TIPO_ORDEM_SERVICO_MECANICA" : "";
        const std::string valor_extra = extra.empty() ? "" : ", '1'";
        executa(std::string("INSERT INTO MOV_") + o.tabela +
                " (EMPRESA, NUMERO, CLIENTE, STATUS, EMISSAO, EMISSAO_CRIPTOGRAFADO, DAV_IMPRESSO" + extra +
                ") VALUES (1, " + std::to_string(o.numero) + ", 5, '" + o.status + "', '" + o.emissao +
                "', 'X', 'N'" + valor_extra + ")");
        executa(std::string("INSERT INTO MOV_IT_") + o.tabela +
                " (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, ITEM_CANCELADO, DATA_INCLUSAO, DESCRICAO_PRODUTO, "
                "UNIDADE_PRODUTO) VALUES (1, " +
                std::to_string(o.numero) + ", 1, " + std::to_string(o.produto) + ", " +
                std::to_string(o.quantidade) + ", '" + o.cancelado + "', '" + o.emissao + "', 'P', 'UN')");
    }
    gravaHashProduto(1);
    struct Caso {
        const char* chave;
        QStringList estoques;
    };
    // With the company's setting at 1 no order commits stock, not even the approved sales order,
    // and the old 9, 4 and 7 are cleared. With 2 product 1 gets its 3 + 2 = 5, counted anew from
    // the zeros of the first pass.
    const Caso casos[] = {
        {"1", {QStringLiteral("1|0"), QStringLiteral("2|0"), QStringLiteral("3|0")}},
        {"2", {QStringLiteral("1|5"), QStringLiteral("2|0"), QStringLiteral("3|0")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        executa(std::string("UPDATE CAD_EMPRESA SET EMPENHAR_ORDEM_SERVICO = '") + c.chave + "' WHERE CADASTRO = 1");
        executaEntrada(kEmpenhado, {true, true});
        EXPECT_EQ(mensagens(),
                  (QStringList{QStringLiteral("Confirmação: Deseja atualizar o Estoque Empenhado dos Produtos?"),
                               QStringLiteral("Atenção: Estoque Empenhado Atualizado com Sucesso...")}));
        // The cast drops the decimals, so the quantities compare as plain whole numbers.
        EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, CAST(ESTOQUE_EMPENHADO AS INTEGER) FROM CAD_PRODUTO "
                                        "ORDER BY CADASTRO")),
                  c.estoques);
        // Product 1 changes in both passes, from 9 to 0 and from 0 to 5, and its hash has to
        // follow each time.
        EXPECT_TRUE(hashProdutoConfere(1));
    }
}

TEST_F(SuporteCatalogoTest, EstoqueEmpenhadoRecusadoNaoZeraNinguem) {
    produto(1, "CONTROLA_ESTOQUE, ESTOQUE_EMPENHADO", "'2', 9");
    produto(2, "CONTROLA_ESTOQUE, ESTOQUE_EMPENHADO", "'2', 4");
    // Created first, because the trigger refers to it by name.
    executa("CREATE EXCEPTION TESTE_PRODUTO_RECUSADO 'produto recusado pelo teste'");
    // Refuses every update of product 2 and lets product 1 through, so the run fails partway with
    // a change that could have been made.
    executa("CREATE TRIGGER TESTE_PRODUTO_RECUSADO FOR CAD_PRODUTO BEFORE UPDATE AS BEGIN "
            "IF (NEW.CADASTRO = 2) THEN EXCEPTION TESTE_PRODUTO_RECUSADO; END");

    executaEntrada(kEmpenhado, {true, true});

    const QStringList m = mensagens();
    // Stops here if the second message is missing, since the next lines read m[1].
    ASSERT_EQ(m.size(), 2) << m.join(u'\n').toStdString();
    // The message must carry both the database's own text and the product that caused it.
    EXPECT_TRUE(m[1].contains(QStringLiteral("produto recusado pelo teste")) &&
                m[1].contains(QStringLiteral("Produto 2")))
        << m[1].toStdString();
    // Product 1 could have been updated by itself, yet it keeps its 9: one refused product means
    // no committed stock is cleared at all.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, CAST(ESTOQUE_EMPENHADO AS INTEGER) FROM CAD_PRODUTO "
                                    "ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|9"), QStringLiteral("2|4")}));
}

}  // namespace suporte_catalogo_teste
}  // namespace zx::test
