// The technical-data repairs of the support window run from its menu: warranties
// turned into months, a line inserted after its anchor line (once per product, never twice),
// the family each insertion takes and the text it writes, and MDF renamed MDP for its supplier.

#include "admin/suporte_reparos_teste.h"
#include "common/hash_registros.h"
#include "common/ubarra_progresso.h"

#include <QAction>

#include <string>
#include <vector>

namespace zx::test {
namespace suporte_especificacao {

// Seeds products and their technical-data lines with plain SQL, runs a repair entry of the support
// window, and compares the rows left in the table with literal "SEQ|title|text" strings. Suppliers
// are registered before the products that name them, and the products exist before the entry runs.
// The messages shown are read after each run, so an expected list holds one run's dialogs.
// Products that an entry must pass over sit beside those it must change, so a selection that is
// too wide fails as surely as one that is too narrow.
const char* const kMdf = "N121";
const char* const kComoChegara = "N1251";
const char* const kUsoMoveis = "N1261";
const char* const kUsoEletro = "N1271";
// Looked up with findChild as the object name of a QAction, so the string must match that name
// character for character.
const char* const kColchao = "InserirespecificaotcnicanoprodutoTamanhodoColcho1";
const char* const kGarantia = "Converteracaracteristicagarantiadediasparameses1";

// Both texts are placed between SQL quotes as they are, so neither may hold an apostrophe. A null
// `texto` is written as NULL; `titulo` must not be null.
struct Linha {
    int seq;
    const char* titulo;
    const char* texto;
};

class SuporteEspecificacaoTest : public SuporteProdutoReparoTest {
protected:
    // A product with its lines; `fornecedor` 0: none.
    void produto(int cadastro, int fornecedor, const std::vector<Linha>& especificacao,
                 const char* inativo = "1", const std::string& colunas = {},
                 const std::string& valores = {}, int empresa = 1) {
        // `colunas` and `valores` extend the insert as a pair and must name the same number of
        // items, the values already in SQL form: "REFERENCIA" goes with "'5043'", quotes included.
        // With both left empty the insert keeps its seven fixed columns.
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
            "ENTRADA_ESTOQUE_COMPOSICAO, "
            "DESCRICAO, INATIVO, FORNECEDOR" +
            (colunas.empty() ? "" : ", " + colunas) + ") VALUES (" + std::to_string(empresa) +
            ", " + std::to_string(cadastro) + ", '1', '1', 'PRODUTO', '" + inativo + "', " +
            (fornecedor ? std::to_string(fornecedor) : "NULL") +
            (valores.empty() ? "" : ", " + valores) + ")");
        for (const Linha& l : especificacao) {
            executa(
                "INSERT INTO CAD_IT_PRODUTO_ESPECIF_TECNICA (EMPRESA, PRODUTO, SEQ, "
                "ESPECIFICACAO_TECNICA, "
                "DESCRICAO) VALUES (" +
                std::to_string(empresa) + ", " + std::to_string(cadastro) + ", " +
                std::to_string(l.seq) + ", '" + l.titulo + "', " +
                (l.texto ? "'" + std::string(l.texto) + "'" : "NULL") + ")");
        }
    }
    // Gives one string per line with the fields joined by "|", in SEQ order, so a comparison
    // checks the numbering as well as the texts.
    QStringList linhasDe(int produto, int empresa = 1) {
        return linhas(
            QStringLiteral(
                "SELECT SEQ, ESPECIFICACAO_TECNICA, DESCRICAO FROM CAD_IT_PRODUTO_ESPECIF_TECNICA "
                "WHERE EMPRESA = %1 AND PRODUTO = %2 ORDER BY SEQ")
                .arg(empresa)
                .arg(produto));
    }
    // Snapshot of the whole table, every company included. The fixed order makes two snapshots
    // equal when no line was added, removed, renumbered or reworded. Changes to CAD_PRODUTO do not
    // show here.
    QStringList todas() {
        return linhas(
            QStringLiteral("SELECT EMPRESA, PRODUTO, SEQ, ESPECIFICACAO_TECNICA, DESCRICAO FROM "
                           "CAD_IT_PRODUTO_ESPECIF_TECNICA ORDER BY 1, 2, 3"));
    }
};

// ---- warranty in months --------------------------------------------------------------------

TEST_F(SuporteEspecificacaoTest, GarantiaEmDiasViraMeses) {
    struct Caso {
        const char* antes;
        const char* depois;
    };
    // A month counts as 30 days: 90 / 30 gives "3 Meses", and 45 / 30 gives "1,5 Meses" with a
    // decimal comma. A bare "90" is taken as days, words around the number are dropped, and a text
    // already in months keeps even its lower case.
    static const Caso casos[] = {
        {"90 dias", "3 Meses"},   {"30 DIAS", "1 Meses"},
        {"45 dias", "1,5 Meses"}, {"1 ano", "12 Meses"},
        {"2 anos", "12 Meses"},   {"90", "3 Meses"},
        {"12 meses", "12 meses"}, {"100 dias", "3,33333333333333 Meses"},
        {"90 dias (não cobre danos)", "3 Meses"}, {"garantia de 1 ano.", "12 Meses"},
    };
    // The position in the table decides the product number, so the checking loop has to restart at
    // 1 and walk the cases in the same order. The ten cases use 1 to 10, which leaves 50 and 51
    // free for the products that must not change.
    int cadastro = 1;
    for (const Caso& c : casos) {
        produto(cadastro++, 0, {{1, "Cor", "Branco"}, {2, "Garantia do Fabricante", c.antes}});
    }
    // Another title and another company are not the item's.
    produto(50, 0, {{1, "Prazo", "90 dias"}});
    // The next test uses this same title in company 1, so the company is what sets this product
    // apart.
    produto(51, 0, {{1, "Garantia", "90 dias"}}, "1", {}, {}, 2);

    executaEntrada(kGarantia, {true});

    EXPECT_EQ(
        mensagens(),
        (QStringList{QStringLiteral("Confirmação: Deseja converter a garantia de dias para meses?"),
                     QStringLiteral("Atenção: Atualização Concluída com sucesso.")}));
    cadastro = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.antes);
        EXPECT_EQ(linhasDe(cadastro++), (QStringList{QStringLiteral("1|Cor|Branco"),
                                                     QStringLiteral("2|Garantia do Fabricante|") +
                                                         QString::fromUtf8(c.depois)}));
    }
    EXPECT_EQ(linhasDe(50), QStringList{QStringLiteral("1|Prazo|90 dias")});
    EXPECT_EQ(linhasDe(51, 2), QStringList{QStringLiteral("1|Garantia|90 dias")});
}

// A text in days that gives no number stops the run and nothing of it is kept.
TEST_F(SuporteEspecificacaoTest, GarantiaSemNumeroDeDiasNaoGravaNada) {
    produto(1, 0, {{1, "Garantia", "90 dias"}});
    // Placed between two products that could be converted: had the run saved product by product,
    // product 1 would already read "3 Meses" when this one stops it.
    produto(2, 0, {{1, "Garantia", "alguns dias"}});
    produto(3, 0, {{1, "Garantia", "30 dias"}});
    const QStringList antes = todas();

    executaEntrada(kGarantia, {true});

    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral("Confirmação: Deseja converter a garantia de dias para meses?"),
            QStringLiteral("Atenção: Produto 2: a garantia \"alguns dias\" não informa o número de "
                           "dias.\r\nNenhuma Alteração foi Gravada. Verifique...")}));
    EXPECT_EQ(todas(), antes);
}

// ---- a line after the anchor ---------------------------------------------------------------

TEST_F(SuporteEspecificacaoTest, LinhaNovaDepoisDaAncoraUmaVezPorProduto) {
    pessoa(7068, "ELETRO UM");
    pessoa(300, "MOVEIS SA");
    // Lines 1 (anchor), 2 and 3; the anchor as the last line; two anchors; an appliance
    // supplier's product, an inactive product.
    produto(1, 300,
            {{1, "Necessita montagem", "Sim"}, {2, "Altura", "80 cm"}, {3, "Largura", "40 cm"}});
    // Two conditions in one product: the anchor title also counts when written with "de", and a
    // product without a supplier still receives the line.
    produto(2, 0, {{1, "Cor", "Preto"}, {2, "Necessita de montagem", "Sim"}});
    produto(3, 300, {{1, "Necessita montagem", "Sim"}, {2, "Necessita furar", "Não"}});
    produto(4, 7068, {{1, "Necessita montagem", "Sim"}});
    produto(5, 300, {{1, "Necessita montagem", "Sim"}}, "2");
    const QString titulo = QStringLiteral("Como o produto chegará em minha casa?");
    const QString texto = QStringLiteral(
        "Desmontado, em caixas, acompanhado de todas as peças, ferragens e manuais para a "
        "montagem.");
    // Begins with the separator so that each expectation only has to put its own SEQ in front.
    const QString nova = QStringLiteral("|") + titulo + QLatin1Char('|') + texto;

    executaEntrada(kComoChegara, {true});

    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja inserir a especificação técnica?"),
                           QStringLiteral("Atenção: Caracteristica inserida com sucesso.")}));
    EXPECT_EQ(linhasDe(1),
              (QStringList{QStringLiteral("1|Necessita montagem|Sim"), QStringLiteral("2") + nova,
                           QStringLiteral("4|Altura|80 cm"), QStringLiteral("5|Largura|40 cm")}));
    EXPECT_EQ(linhasDe(2), (QStringList{QStringLiteral("1|Cor|Preto"),
                                        QStringLiteral("2|Necessita de montagem|Sim"),
                                        QStringLiteral("3") + nova}));
    // Both old lines are anchors, yet the new one appears only after the first.
    EXPECT_EQ(linhasDe(3),
              (QStringList{QStringLiteral("1|Necessita montagem|Sim"), QStringLiteral("2") + nova,
                           QStringLiteral("3|Necessita furar|Não")}));
    EXPECT_EQ(linhasDe(4), QStringList{QStringLiteral("1|Necessita montagem|Sim")});
    EXPECT_EQ(linhasDe(5), QStringList{QStringLiteral("1|Necessita montagem|Sim")});

    // A second run finds the title in place and adds nothing.
    const QStringList depois = todas();
    executaEntrada(kComoChegara, {true});
    EXPECT_EQ(todas(), depois);
    // Empties the second run's messages, which are not compared here.
    mensagens();
}

// Two entries insert the same title by different rules. The appliance one picks its text from the
// supplier's code; the furniture one takes the description of the level above the product's own
// structure, so a product under 001.002.003 gets "Sala de Estar" from 001.002 and not "Racks".
TEST_F(SuporteEspecificacaoTest, IndicacaoDeUsoPeloFornecedorEPelaEstrutura) {
    for (const int f : {7068, 6961, 7351, 8825, 10884, 300}) {
        pessoa(f, "FORNECEDOR");
    }
    // Unused levels of the code are filled with spaces between the dots. The products below repeat
    // the code with the same padding, and it has to stay identical in both places.
    executa(
        "INSERT INTO CAD_ESTRUTURA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES "
        "(1, '001.002.   .    .     .      ', 'Sala de Estar')");
    executa(
        "INSERT INTO CAD_ESTRUTURA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES "
        "(1, '001.002.003.    .     .      ', 'Racks')");
    struct Caso {
        int produto;
        int fornecedor;
        const char* estrutura;
        const char* texto;  // nullptr: no new line
    };
    static const Caso eletro[] = {
        {1, 7068, nullptr, "Cozinha"},        {2, 6961, nullptr, "Cozinha"},
        {3, 7351, nullptr, "Quarto de bebê"}, {4, 8825, nullptr, "Lavanderia"},
        {5, 10884, nullptr, "Lavanderia"},    {6, 300, nullptr, nullptr},
    };
    for (const Caso& c : eletro) {
        produto(c.produto, c.fornecedor, {{1, "Necessita Montagem", "Não"}});
    }
    // An empty text and a null one differ: product 12 has no structure and still gains the line,
    // with nothing after the title, while product 13 gains none. Product 13 shares its structure
    // with 11, so its appliance supplier is what excludes it.
    static const Caso moveis[] = {
        {11, 300, "001.002.003.    .     .      ", "Sala de Estar"},
        {12, 300, nullptr, ""},
        {13, 7068, "001.002.003.    .     .      ", nullptr},
    };
    for (const Caso& c : moveis) {
        produto(c.produto, c.fornecedor, {{1, "Como os móveis chegam", "Montados"}}, "1",
                "ESTRUTURA_PRODUTO", c.estrutura ? "'" + std::string(c.estrutura) + "'" : "NULL");
    }
    // Compares the complete list of lines, so a case without a text also fails if a line was added
    // by mistake.
    const auto confere = [this](const Caso& c, const char* ancora) {
        SCOPED_TRACE(c.produto);
        QStringList esperado{QString::fromUtf8(ancora)};
        if (c.texto) {
            esperado << QStringLiteral("2|Indicação de uso|") + QString::fromUtf8(c.texto);
        }
        EXPECT_EQ(linhasDe(c.produto), esperado);
    };

    executaEntrada(kUsoEletro, {true});
    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral(
                      "Confirmação: Deseja inserir a especificação técnica de indicação de uso?"),
                  QStringLiteral("Atenção: Característica inserida com sucesso.")}));
    for (const Caso& c : eletro) {
        confere(c, "1|Necessita Montagem|Não");
    }

    executaEntrada(kUsoMoveis, {true});
    // The dialogs are the same as in the first run; this passes only because the earlier
    // mensagens() call had already taken those away.
    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral(
                      "Confirmação: Deseja inserir a especificação técnica de indicação de uso?"),
                  QStringLiteral("Atenção: Característica inserida com sucesso.")}));
    for (const Caso& c : moveis) {
        confere(c, "1|Como os móveis chegam|Montados");
    }
}

TEST_F(SuporteEspecificacaoTest, TamanhoDoColchaoPelaReferencia) {
    pessoa(64, "COLCHOES BOA NOITE");
    pessoa(65, "OUTRO");
    struct Caso {
        int produto;
        int fornecedor;
        const char* referencia;
        const char* tamanho;  // nullptr: no new line
    };
    // Supplier and reference must both match. Product 5 has the right supplier with a reference
    // that gives no size, and product 6 has a reference that gives one under another supplier.
    static const Caso casos[] = {
        {1, 64, "5043", "150 x 70 cm"},  {2, 64, "12808", "150 x 70 cm"},
        {3, 64, "12045", "188 x 88 cm"}, {4, 64, "12787", "188 x 88 cm"},
        {5, 64, "99999", nullptr},       {6, 65, "5043", nullptr},
    };
    for (const Caso& c : casos) {
        produto(c.produto, c.fornecedor,
                {{1, "Material da Estrutura", "Espuma"}, {2, "Altura", "20 cm"}}, "1", "REFERENCIA",
                "'" + std::string(c.referencia) + "'");
    }
    // The entry names the installation's mattress supplier by its registered name.
    janela_.reset();
    // The fixture's window was opened before supplier 64 was registered, so a new one is needed
    // for the menu text to carry the name.
    janela_ = abreTelaAdmin(QStringLiteral("frmsuporte"));
    EXPECT_EQ(
        janela_->findChild<QAction*>(QLatin1String(kColchao))->text(),
        QStringLiteral(
            "Inserir especificação técnica no produto(Tamanho do Colchão) COLCHOES BOA NOITE"));

    executaEntrada(kColchao, {true});

    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja inserir a especificação técnica?"),
                           QStringLiteral("Atenção: Caracteristica inserida com sucesso.")}));
    // The size goes right after "Material da Estrutura", which pushes "Altura" from 2 to 3; where
    // nothing is inserted, "Altura" keeps its 2.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produto);
        QStringList esperado{QStringLiteral("1|Material da Estrutura|Espuma")};
        if (c.tamanho) {
            esperado << QStringLiteral("2|Tamanho do Colchão|") + QLatin1String(c.tamanho)
                     << QStringLiteral("3|Altura|20 cm");
        } else {
            esperado << QStringLiteral("2|Altura|20 cm");
        }
        EXPECT_EQ(linhasDe(c.produto), esperado);
    }
}

// ---- MDF to MDP ----------------------------------------------------------------------------

TEST_F(SuporteEspecificacaoTest, MdfViraMdpNosProdutosDoFornecedor) {
    pessoa(1905, "MOVEIS MDF");
    pessoa(300, "OUTRO");
    produto(1, 1905,
            {{1, "Material", "Chapa MDF e mdf cru"},
             {2, "Acabamento", "mdf pintado"},
             {3, "Cor", "Branco"}},
            "1", "OBSERVACAO_SITE", "'Rack em MDF, tampo em mdf'");
    produto(2, 300, {{1, "Material", "Chapa MDF"}}, "1", "OBSERVACAO_SITE", "'Rack em MDF'");
    // Stores a hash for product 1 before the repair. The repair then rewrites OBSERVACAO_SITE, a
    // column of that same row, and the last check of the test asks whether the stored hash still
    // agrees with it.
    registros_hash = {registro_hash(QStringLiteral("CAD_PRODUTO"),
                                    {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                     {QStringLiteral("CADASTRO"), QStringLiteral("1")}})};
    banco().defaultTransaction().startIfNone();
    grava_hash_registros(banco());
    banco().defaultTransaction().commit();
    // Copied by value, because the list is cleared on the next line and the record is needed again
    // after the run.
    const RegistroHash hash_produto = registros_hash.front();
    registros_hash.clear();

    executaEntrada(kMdf, {true});

    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral(
                      "Confirmação: Deseja realmente alterar a descrição da Especificação Técnico "
                      "de MDF para MDP?"),
                  QStringLiteral("Atenção: Atualização Concluída com sucesso.")}));
    // A line holding only the small letters is not selected; one selected for "MDF" has the
    // small ones replaced as well.
    EXPECT_EQ(linhasDe(1), (QStringList{QStringLiteral("1|Material|Chapa MDP e MDP cru"),
                                        QStringLiteral("2|Acabamento|mdf pintado"),
                                        QStringLiteral("3|Cor|Branco")}));
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CADASTRO, OBSERVACAO_SITE FROM CAD_PRODUTO ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|Rack em MDP, tampo em MDP"),
                           QStringLiteral("2|Rack em MDF")}));
    EXPECT_EQ(linhasDe(2), QStringList{QStringLiteral("1|Material|Chapa MDF")});
    EXPECT_TRUE(hashConfere(banco(), hash_produto));
}

// "Não" to each entry's question: nothing else is shown and nothing changes.
TEST_F(SuporteEspecificacaoTest, NaoNaPerguntaNadaMuda) {
    pessoa(1905, "MOVEIS MDF");
    pessoa(64, "COLCHOES");
    pessoa(7068, "ELETRO");
    // These products give the entries something to change, so that the refusal is what keeps them
    // as they are: product 1 for the MDF, new-line and warranty entries, product 2 for the
    // mattress size, product 3 for the appliance use.
    produto(1, 1905,
            {{1, "Material", "MDF"}, {2, "Necessita montagem", "Sim"}, {3, "Garantia", "90 dias"}});
    produto(2, 64, {{1, "Material da Estrutura", "Espuma"}}, "1", "REFERENCIA", "'5043'");
    produto(3, 7068, {{1, "Necessita Montagem", "Sim"}, {2, "Como os móveis", "x"}});
    confereNaoNadaMuda({kMdf, kComoChegara, kUsoMoveis, kUsoEletro, kColchao, kGarantia},
                       [this] { return todas(); });
}

}  // namespace suporte_especificacao
}  // namespace zx::test
