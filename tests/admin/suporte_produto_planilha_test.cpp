// The support window's product tools that read a supplier's or maker's sheet, on real databases
// with the technician's answers, prompts and file choices scripted: cost prices, volumes and
// references from supplier sheets, the product sets' totals, references by barcode, general
// data and taxes in bulk, the makers' volumes, weights and cubage.

#include "admin/suporte/usuporte.h"
#include "admin/suporte_reparos_teste.h"
#include "common/arquivos_processos.h"
#include "common/hash_registro.h"
#include "common/hash_registros.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/win1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace zx::test {
namespace suporte_produto_planilha_teste {

// The tests insert people, products and barcodes by SQL, write a small sheet into a temporary
// folder, queue its path in messages().files and run a menu entry by its action's name. Afterwards
// they compare the messages shown, the rows left in the database and, where hashes were recorded,
// the hash of the rows changed. Two orders matter: the window is reopened after the people are
// inserted, since captions carry their names, and hashes are recorded after the last insert and
// before the tool runs. Reading mensagens() also empties it, so a check sees what came since the
// previous read.
const QString kNenhumaGravada = QStringLiteral("\r\nNenhuma Alteração foi Gravada. Verifique...");
// The file dialog leaves its filter among the messages even when it is cancelled, so this text
// also proves that the dialog was reached.
const QString kFiltro = QStringLiteral("Arquivo: CSV|*.csv|Excel(xls)|*.xls|Excel(xlsx)|*.xlsx");

// A value typed into the input prompt and confirmed.
std::function<void(Driver&)> digita(const QString& texto) {
    // The text is captured by copy because the script runs later, when the prompt opens and the
    // parameter of digita() may be gone.
    return [texto](Driver& p) {
        p.digita(QStringLiteral("edtprocura"), texto);
        p.clica(QStringLiteral("btnok"));
    };
}

// A cell of an xlsx fixture: a text or a number, as the spreadsheet program stores it.
struct CelulaXlsx {
    int linha;
    int coluna;
    // The alternative held decides the cell's type, so "4" is a text and 4.0 a number. Numbers are
    // given as double literals, because an int reaches double only by a narrowing conversion.
    std::variant<const char*, double> valor;
};

class SuporteProdutoPlanilhaTest : public SuporteReparoTest {
protected:
    // The base fixture goes first. The progress bar's final pause is a global, set to 0 here for
    // the length of the test.
    void SetUp() override {
        SuporteReparoTest::SetUp();
        pausa_final_barra_progresso = 0;
    }
    void TearDown() override {
        // The global outlives the fixture, so without this line the next test in the same process
        // would start with 0.
        pausa_final_barra_progresso = 1000;
        // The list of refused rows lies in the program's folder, outside dir_, so it does not go
        // away with the temporary folder. When there is no such file, remove() just returns false.
        QFile::remove(arquivoErros());
        SuporteReparoTest::TearDown();
    }

    // TIPO_FORNECEDOR "2" makes the person a supplier. "1" gives a person who exists but whom the
    // tools must refuse as one.
    void pessoa(int codigo, const char* nome, bool fornecedor = true) {
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (" +
                std::to_string(codigo) + ", '" + nome + "', '" + (fornecedor ? "2" : "1") + "')");
    }
    // `colunas` and `valores` are pieces of SQL matched by position, so both need the same number
    // of entries and a text brings its own quotes: "UNIDADE, VOLUME" with "'UN', 9". A supplier of
    // 0 is stored as NULL. The description is made from the code, "PRODUTO 2" for 2, which lets a
    // test see that a product kept its old one.
    void produto(int cadastro, int fornecedor, const std::string& referencia,
                 const std::string& colunas = {}, const std::string& valores = {}) {
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
            "ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, FORNECEDOR, REFERENCIA" +
            (colunas.empty() ? "" : ", " + colunas) + ") VALUES (1, " + std::to_string(cadastro) +
            ", '1', '1', 'PRODUTO " + std::to_string(cadastro) + "', " +
            (fornecedor > 0 ? std::to_string(fornecedor) : std::string("NULL")) + ", '" +
            referencia + "'" + (valores.empty() ? "" : ", " + valores) + ")");
    }
    // Unit, conversion, origin, reference and volume stay NULL, which tells these rows from the
    // ones a tool inserts. `seq` is the caller's, and the tools are expected to go on from the
    // highest one.
    void barras(int produto, int seq, const std::string& codigo) {
        executa(
            "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) "
            "VALUES (1, " +
            std::to_string(produto) + ", " + std::to_string(seq) + ", '" + codigo + "')");
    }
    // The first row of the result, or an empty string when the query finds none.
    QString valor(const QString& sql) { return linhas(sql).value(0); }

    // The window opened again: the captions read what the test wrote.
    void reabreJanela() {
        // The old window is destroyed before the new one is built. A plain assignment would open
        // the second while the first still exists.
        janela_.reset();
        janela_ = abreTelaAdmin(QStringLiteral("frmsuporte"));
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_NE(janela_, nullptr);
        // Whatever the opening showed is thrown away, so that index 0 of the next read is the menu
        // entry's own question.
        mensagens();
    }
    // `objeto` must name an action the window has, since the pointer found is used at once.
    QString legenda(const char* objeto) {
        return janela_->findChild<QAction*>(QLatin1String(objeto))->text();
    }

    // A CSV sheet, lines as given (";" between cells).
    QString csv(const QString& nome, const QStringList& linhas_planilha) {
        // A name used twice in one test overwrites the earlier sheet.
        const QString caminho = dir_.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The line break goes between the lines only, so the last row ends without one, and no
        // byte order mark is written. Cells are not quoted: a ";" inside a text would split it in
        // two. The file is closed, and its bytes flushed, when `f` goes out of scope on return,
        // before the tool opens it.
        f.write(linhas_planilha.join(QStringLiteral("\r\n")).toUtf8());
        return caminho;
    }
    QString xlsx(const QString& nome, const std::vector<CelulaXlsx>& celulas) {
        const QString caminho = dir_.filePath(nome);
        // libxlsxwriter takes a plain char path, so the name is first turned into the file
        // system's encoding.
        const QByteArray arquivo = QFile::encodeName(caminho);
        lxw_workbook* livro = workbook_new(arquivo.constData());
        EXPECT_NE(livro, nullptr);
        lxw_worksheet* folha = workbook_add_worksheet(livro, "Planilha1");
        for (const CelulaXlsx& c : celulas) {
            if (const auto* texto = std::get_if<const char*>(&c.valor)) {
                // Written as a string, "12,50" stays a text cell, and the tool has to parse it
                // itself instead of receiving a ready number.
                worksheet_write_string(folha, c.linha, c.coluna, *texto, nullptr);
            } else {
                worksheet_write_number(folha, c.linha, c.coluna, std::get<double>(c.valor),
                                       nullptr);
            }
        }
        // Closing is what writes the file to disk, and it also frees the workbook with its sheet.
        // Neither pointer may be used after it.
        EXPECT_EQ(workbook_close(livro), LXW_NO_ERROR);
        return caminho;
    }

    // The entry run with its prompts answered by `roteiros`, in turn.
    void executaComJanelas(const char* objeto, std::initializer_list<bool> respostas,
                           std::vector<std::function<void(Driver&)>> roteiros) {
        // `respostas` answers the yes/no questions and `roteiros` drives the windows that open
        // meanwhile. The lambda borrows its captures by reference, so it must run before this call
        // returns.
        comJanelas([&] { executaEntrada(objeto, respostas); }, std::move(roteiros));
    }

    // The key that hashConfere() needs to find a product, its values given as text. Company 1 is
    // fixed, as it is in produto().
    static RegistroHash chaveProduto(int cadastro) {
        return registro_hash(QStringLiteral("CAD_PRODUTO"),
                             {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                              {QStringLiteral("CADASTRO"), QString::number(cadastro)}});
    }
    // Both halves of the general data and taxes entry write to this one file, and each line says
    // which sheet it came from.
    static QString arquivoErros() {
        return QDir(obtem_diretorio_programa())
            .filePath(QStringLiteral("ERROS_IMPORTACAO_PRODUTOS.TXT"));
    }

    // Removed with its contents when the fixture is destroyed. GoogleTest builds a fixture for
    // each test, so equal sheet names in different tests do not meet.
    QTemporaryDir dir_;
};

// ---- cost prices of the installation's two suppliers -----------------------------------------

TEST_F(SuporteProdutoPlanilhaTest, CustoDoFornecedorLidoComoDigitadoEUmaCelulaRuimNaoGravaNada) {
    // Codes 16 and 45 are the ones the entries N1231 and N1241 work with. The captions checked
    // below show these people's names, so other codes would not do here.
    pessoa(16, "MOVEIS ALFA LTDA");
    pessoa(45, "ESTOFADOS BETA");
    // The cost starts at 1, a value no sheet here holds, so a product still at 1 was not written.
    produto(1, 16, "A-1", "PRECO_CUSTO", "1");
    produto(2, 16, "A-2", "PRECO_CUSTO", "1");
    produto(3, 16, "A-3", "PRECO_CUSTO", "1");
    produto(4, 45, "A-1", "PRECO_CUSTO", "1");  // the other supplier's: untouched
    // Comes after the last insert, so that the products have a hash on record before the tool
    // changes them.
    gravaHashProdutos();
    reabreJanela();
    EXPECT_EQ(legenda("N1231"),
              QStringLiteral("Atualizar Preço de custo do Fornecedor MOVEIS ALFA LTDA"));
    EXPECT_EQ(legenda("N1241"),
              QStringLiteral("Atualizar Preço de custo do Fornecedor ESTOFADOS BETA"));

    // A number cell, a text with the decimal comma, one with both marks.
    messages().files = {xlsx(QStringLiteral("custos.xlsx"), {{0, 0, "Referencia"},
                                                             {0, 1, "Custo"},
                                                             {1, 0, "A-1"},
                                                             {1, 1, 12.5},
                                                             {2, 0, "A-2"},
                                                             {2, 1, "12,50"},
                                                             {3, 0, "A-3"},
                                                             {3, 1, "1.234,56"},
                                                             {4, 0, "SEM-PRODUTO"},
                                                             {4, 1, "9"}})};
    // `true` is the answer to the confirmation. The sheet's last row, SEM-PRODUTO, matches no
    // product and neither stops the run nor alters its message.
    executaEntrada("N1231", {true});
    EXPECT_EQ(
        mensagens(),
        (QStringList{QStringLiteral("Confirmação: Deseja realmente atualizar o preço de custo "
                                    "dos produtos do fornecedor MOVEIS ALFA LTDA?"),
                     kFiltro,
                     QStringLiteral("Atenção: Preço de custo do produto atualizado com "
                                    "sucesso. Verifique.")}));
    // The cell 12.5 and the text "12,50" both give 12.5. In "1.234,56" the point is dropped as a
    // thousands mark and the comma becomes the decimal one, giving 1234.56. Product 4 has the
    // reference A-1 too, but under supplier 45, and stays at 1.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT CADASTRO, PRECO_CUSTO FROM CAD_PRODUTO WHERE CADASTRO <= 4 "
                              "ORDER BY CADASTRO")),
        (QStringList{"1|12.5", "2|12.5", "3|1234.56", "4|1"}));
    // A change of cost has to renew the product's hash as well. Product 4, which was not written,
    // must still match its old one.
    for (int p : {1, 2, 3, 4}) {
        EXPECT_TRUE(hashConfere(banco(), chaveProduto(p))) << p;
    }

    // A cost that is no number stops the tool at its row, the rows before it rolled back.
    messages().files = {
        csv(QStringLiteral("custos.csv"), {QStringLiteral("Ref;Custo"), QStringLiteral("A-1;20"),
                                           QStringLiteral("A-2;20"), QStringLiteral("A-3;1,2,3")})};
    executaEntrada("N1231", {true});
    EXPECT_EQ(mensagens().value(2),
              QStringLiteral("Atenção: Linha 4, coluna B: valor inválido.") + kNenhumaGravada);
    // A-1 and A-2 had valid costs of 20 ahead of the bad row. Finding 12.5 in both shows that the
    // run is stored whole or not at all.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRECO_CUSTO FROM CAD_PRODUTO WHERE CADASTRO <= 3 "
                                    "ORDER BY CADASTRO")),
              (QStringList{"12.5", "12.5", "1234.56"}));

    // The second supplier's entry; a "No" or a cancelled file dialog ends it without a message.
    executaEntrada("N1241", {false});
    // After "No" the question is the only message.
    EXPECT_EQ(mensagens().size(), 1);
    executaEntrada("N1241", {true});
    // The queue of files was used up by the earlier run, which counts as a cancelled dialog: the
    // question and the filter, with no outcome.
    EXPECT_EQ(mensagens().size(), 2);
    messages().files = {csv(QStringLiteral("custos45.csv"),
                            {QStringLiteral("Ref;Custo"), QStringLiteral("A-1;7,25")})};
    executaEntrada("N1241", {true});
    // The mirror of the first check: the same reference A-1 now changes the product of supplier 45
    // and leaves that of 16 alone.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CADASTRO, PRECO_CUSTO FROM CAD_PRODUTO WHERE CADASTRO IN (1, 4) "
                  "ORDER BY CADASTRO")),
              (QStringList{"1|12.5", "4|7.25"}));
}

// ---- volumes by the supplier's standard reference ---------------------------------------------

TEST_F(SuporteProdutoPlanilhaTest, VolumesPelaReferenciaPadraoEmTodosOsProdutosDoFornecedor) {
    pessoa(5, "FABRICA DE MOVEIS CINCO");
    pessoa(16, "MOVEIS ALFA LTDA");
    // Products 1 and 2 share PAD-1, so one row of the sheet has to reach both.
    produto(1, 5, "R1", "REFERENCIA_PADRAO_FORNEC", "'PAD-1'");
    produto(2, 5, "R2", "REFERENCIA_PADRAO_FORNEC", "'PAD-1'");
    produto(3, 16, "R3", "REFERENCIA_PADRAO_FORNEC", "'PAD-1'");  // not supplier 5
    // The first sheet has no PAD-2, so 9 must survive it. The second run then tries to change it
    // to 4.
    produto(4, 5, "R4", "REFERENCIA_PADRAO_FORNEC, VOLUME", "'PAD-2', 9");
    gravaHashProdutos();
    reabreJanela();
    EXPECT_EQ(legenda("N1291"),
              QStringLiteral("Atualizar volumes produtos FABRICA DE MOVEIS CINCO"));
    // The row with no reference and the one with the unknown PAD-9 are passed over without a
    // message.
    messages().files = {csv(QStringLiteral("volumes.csv"),
                            {QStringLiteral("Padrao;Volumes"), QStringLiteral("PAD-1;3"),
                             QStringLiteral(";7"), QStringLiteral("PAD-9;2")})};
    executaEntrada("N1291", {true});
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente atualizar os volumes dos "
                                          "produtos do fornecedor FABRICA DE MOVEIS CINCO?"),
                           kFiltro,
                           QStringLiteral("Atenção: Volumes dos produtos atualizado com sucesso. "
                                          "Verifique.")}));
    // COALESCE turns the volume that product 3 never had into 0. It shares PAD-1 but belongs to
    // supplier 16.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CADASTRO, COALESCE(VOLUME, 0) FROM CAD_PRODUTO ORDER BY CADASTRO")),
              (QStringList{"1|3", "2|3", "3|0", "4|9"}));
    EXPECT_TRUE(hashConfere(banco(), chaveProduto(2)));

    // Volumes are whole: "1,5" is refused with its cell named and nothing is written.
    messages().files = {csv(QStringLiteral("volumes2.csv"),
                            {QStringLiteral("Padrao;Volumes"), QStringLiteral("PAD-2;4"),
                             QStringLiteral("PAD-1;1,5")})};
    executaEntrada("N1291", {true});
    EXPECT_EQ(mensagens().value(2),
              QStringLiteral("Atenção: Linha 3, coluna B: valor inválido.") + kNenhumaGravada);
    EXPECT_EQ(valor(QStringLiteral("SELECT VOLUME FROM CAD_PRODUTO WHERE CADASTRO = 4")),
              QStringLiteral("9"));
}

// ---- references by a supplier typed into the prompt ---------------------------------------------

TEST_F(SuporteProdutoPlanilhaTest, FornecedorPerguntadoPrecisaSerFornecedor) {
    // Two ways to be invalid: 70 exists but is not a supplier, while 999 does not exist. Both must
    // give the same message.
    pessoa(70, "CLIENTE QUALQUER", false);
    produto(1, 70, "R1");
    for (const char* codigo : {"70", "999"}) {
        SCOPED_TRACE(codigo);
        executaComJanelas("Atualizarrefernciapadro1", {true}, {digita(QLatin1String(codigo))});
        // The filter is missing from the list, so the supplier is checked before a file is asked
        // for. The list is compared whole so that an extra dialog would fail the test.
        EXPECT_EQ(mensagens(),
                  (QStringList{QStringLiteral("Confirmação: Deseja atualizar a referência padrão "
                                              "dos produtos por fornecedor?"),
                               QStringLiteral("Atenção: Fornecedor inválido. Verifique.")}));
    }
    // The entry that works by barcode makes the same check on the code typed.
    executaComJanelas("Atualizarrefernciadoprodutoporfornecedorecdigodebarras1", {true},
                      {digita(QStringLiteral("70"))});
    EXPECT_EQ(mensagens().value(1), QStringLiteral("Atenção: Fornecedor inválido. Verifique."));
}

TEST_F(SuporteProdutoPlanilhaTest,
       ReferenciasDoFornecedorPerguntadoPorReferenciaEPorCodigoDeBarras) {
    pessoa(80, "FORNECEDOR OITENTA");
    pessoa(81, "FORNECEDOR OITENTA E UM");
    // Products 1 and 2 have the same reference and, below, the same barcode. Only the supplier
    // typed into the prompt can tell them apart.
    produto(1, 80, "R1");
    produto(2, 81, "R1");
    produto(3, 80, "R3");
    barras(1, 1, "7891000000011");
    barras(2, 1, "7891000000011");  // the same barcode under another supplier's product
    barras(3, 1, "7891000000035");
    gravaHashProdutos();

    // The apostrophe in PAD-O'1 must reach the column unchanged, not end the text of a statement.
    // R9 belongs to no product.
    messages().files = {csv(
        QStringLiteral("padrao.csv"),
        {QStringLiteral("Ref;Padrao"), QStringLiteral("R1;PAD-O'1"), QStringLiteral("R9;NADA")})};
    executaComJanelas("Atualizarrefernciapadro1", {true}, {digita(QStringLiteral("80"))});
    EXPECT_EQ(mensagens().value(2), QStringLiteral("Atenção: Referência padrão dos produtos "
                                                   "atualizado com sucesso. Verifique."));
    // Product 2 is also R1 but of supplier 81, so it keeps its NULL, shown here as "-".
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, COALESCE(REFERENCIA_PADRAO_FORNEC, '-') FROM "
                                    "CAD_PRODUTO ORDER BY CADASTRO")),
              (QStringList{"1|PAD-O'1", "2|-", "3|-"}));

    messages().files = {
        csv(QStringLiteral("barras.csv"),
            {QStringLiteral("Ref;Barras"), QStringLiteral("NOVA-1;7891000000011"),
             QStringLiteral("NOVA-3;7891000000035"), QStringLiteral("NOVA-X;7890000000000")})};
    executaComJanelas("Atualizarrefernciadoprodutoporfornecedorecdigodebarras1", {true},
                      {digita(QStringLiteral("81"))});
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja atualizar a referência dos produtos "
                                          "por fornecedor e código de barras?"),
                           kFiltro,
                           QStringLiteral("Atenção: Referência dos produtos atualizado com "
                                          "sucesso. Verifique.")}));
    // With supplier 81 the shared barcode renames product 2 and not 1. NOVA-3 is dropped because
    // its barcode belongs to a product of supplier 80, and NOVA-X because no product has its
    // barcode.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT CADASTRO, REFERENCIA FROM CAD_PRODUTO ORDER BY CADASTRO")),
        (QStringList{"1|R1", "2|NOVA-1", "3|R3"}));
    EXPECT_TRUE(hashConfere(banco(), chaveProduto(2)));
}

// ---- 2.2.10: references by barcode, the supplier from the person lookup -----------------------

TEST_F(SuporteProdutoPlanilhaTest, ReferenciaPeloCodigoDeBarrasSoNoFornecedorEscolhido) {
    pessoa(80, "FORNECEDOR OITENTA");
    pessoa(81, "FORNECEDOR OITENTA E UM");
    produto(1, 80, "R1");
    produto(2, 81, "R2");
    barras(1, 1, "7891000000011");
    barras(2, 1, "7891000000028");
    messages().files = {csv(QStringLiteral("referencias.csv"),
                            {QStringLiteral("Ref;Barras"), QStringLiteral("NOVA-1;7891000000011"),
                             QStringLiteral("NOVA-2;7891000000028")})};
    {
        // The substitute takes the place of the person lookup and hands back 80. The inner block
        // limits it to this one run.
        TelaSubstituta lookup(QStringLiteral("frmcons_pessoa"), 80);
        executaEntrada("N2210Atualizarasrefernciaspelocdigodebarras1", {true});
        EXPECT_EQ(lookup.aberturas, 1);
        // The lookup has to open for suppliers and not for clients, and these two globals tell it
        // which.
        EXPECT_TRUE(consulta_fornecedores);
        EXPECT_FALSE(consulta_clientes);
    }
    // Once the lookup is closed, the current title must be the support window's again.
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Suporte Técnico..."));
    // This entry offers xlsx first, so its filter is spelled out instead of using kFiltro. The
    // lookup leaves no message of its own.
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja alterar a referência dos produtos "
                                          "pelo código de barras?"),
                           QStringLiteral("Arquivo: Excel(xlsx)|*.xlsx|CSV|*.csv|Excel(xls)|*.xls"),
                           QStringLiteral("Atenção: Produtos atualizados com sucesso!")}));
    // The second barcode is another supplier's product: it keeps its reference.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT CADASTRO, REFERENCIA FROM CAD_PRODUTO ORDER BY CADASTRO")),
        (QStringList{"1|NOVA-1", "2|R2"}));

    // No supplier chosen: nothing asked further.
    {
        // A lookup that returns 0 stands for leaving without a choice. The only message is then
        // the question, with no file dialog after it.
        TelaSubstituta lookup(QStringLiteral("frmcons_pessoa"), 0);
        executaEntrada("N2210Atualizarasrefernciaspelocdigodebarras1", {true});
    }
    EXPECT_EQ(mensagens().size(), 1);
}

// ---- the product sets' totals -------------------------------------------------------------------

TEST_F(SuporteProdutoPlanilhaTest, TotaisDosConjuntosPelosCustosDosItens) {
    produto(1, 0, "I1", "PRECO_BASE_FORNECEDOR, PRECO_CUSTO, CUSTO_MEDIO", "10, 12.5, 11");
    produto(2, 0, "I2", "PRECO_BASE_FORNECEDOR, PRECO_CUSTO, CUSTO_MEDIO", "3.3, 4.1, 0.7");
    // All three of its costs are NULL, to see how a set built on it is totalled.
    produto(3, 0, "SEM CUSTO");
    // Products 10 and 11 stand for the sets themselves. Their old costs, 99 and 5, are values the
    // totals must replace.
    produto(10, 0, "CONJ-A", "PRECO_CUSTO", "99");
    produto(11, 0, "CONJ-B", "PRECO_BASE_FORNECEDOR, PRECO_CUSTO, CUSTO_MEDIO", "5, 5, 5");
    executa("INSERT INTO CAD_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, PRODUTO) VALUES (1, 1, 10)");
    // This set starts with a total of 8, so that ending at 0 proves the column was written and not
    // skipped.
    executa(
        "INSERT INTO CAD_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, PRODUTO, TOTAL_PRECO_CUSTO) "
        "VALUES (1, 2, 11, 8)");
    executa(
        "INSERT INTO CAD_IT_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, SEQ, PRODUTO, QUANTIDADE) "
        "VALUES (1, 1, 1, 1, 2)");
    executa(
        "INSERT INTO CAD_IT_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, SEQ, PRODUTO, QUANTIDADE) "
        "VALUES (1, 1, 2, 2, 3)");
    executa(
        "INSERT INTO CAD_IT_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, SEQ, PRODUTO, QUANTIDADE) "
        "VALUES (1, 2, 1, 3, 4)");
    gravaHashProdutos();

    executaEntrada("N1281", {true});
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente atualizar os totais dos "
                                          "conjuntos de produtos?"),
                           QStringLiteral("Atenção: Totalizadores dos conjuntos de produtos "
                                          "atualizados com sucesso!")}));
    // Quantity times cost, summed over the items. Set 1 has 2 of product 1 and 3 of product 2:
    // base 2 x 10 + 3 x 3.3 = 29.9, cost 2 x 12.5 + 3 x 4.1 = 37.3, average 2 x 11 + 3 x 0.7 =
    // 24.1. Set 2 has 4 of a product without costs and gives 0, not NULL.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT CADASTRO, TOTAL_PRECO_BASE_FORNECEDOR, TOTAL_PRECO_CUSTO, "
                              "TOTAL_CUSTO_MEDIO FROM CAD_CONJUNTO_PRODUTO ORDER BY CADASTRO")),
        (QStringList{"1|29.9|37.3|24.1", "2|0|0|0"}));
    // The product standing for each set receives the same three totals, even when they are 0:
    // product 11 goes from 5 to 0.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT CADASTRO, PRECO_BASE_FORNECEDOR, PRECO_CUSTO, CUSTO_MEDIO "
                              "FROM CAD_PRODUTO WHERE CADASTRO >= 10 ORDER BY CADASTRO")),
        (QStringList{"10|29.9|37.3|24.1", "11|0|0|0"}));
    EXPECT_TRUE(hashConfere(banco(), chaveProduto(10)));
    EXPECT_TRUE(hashConfere(banco(), chaveProduto(11)));
}

// ---- 2.2.11: general data and taxes -------------------------------------------------------------

TEST_F(SuporteProdutoPlanilhaTest, InformacoesGeraisComParametrosELinhasRecusadasNoArquivo) {
    produto(1, 0, "R1", "UNIDADE, PRECO_VENDA", "'UN', 5");
    produto(2, 0, "R2", "UNIDADE, PRECO_VENDA, SUBGRUPO_PRODUTO", "'UN', 6, NULL");
    produto(3, 0, "R3", "UNIDADE, PRECO_VENDA", "'PC', 7");
    // Its code has four digits, so that the sheet can write it as "1.234".
    produto(1234, 0, "R1234", "UNIDADE", "'UN'");
    barras(3, 1, "7891000000035");
    gravaHashProdutos();
    const QString gerais = csv(
        QStringLiteral("gerais.csv"),
        {QStringLiteral("Produto;Ref;Barras;Unid;Descricao;x;y;Subgrupo;Linha;Preco"),
         // A quote in the text and a price with both marks.
         QStringLiteral("1;;7891000000011;CX;ARMÁRIO D'ÁGUA 2 PORTAS;;;;;1.234,56"),
         // A subgroup that is no number: the row is refused, the product kept.
         QStringLiteral("2;;;KG;OUTRA DESCRICAO;;;abc;;9"),
         // Nothing to change, a barcode the product already has: passed over.
         QStringLiteral("3;;7891000000035;;;;;;;"),
         // The thousands point of the product code.
         QStringLiteral("1.234;;;;NOVO NOME;;;;;2"), QStringLiteral("999;;;UN;NAO EXISTE;;;;;1")});
    const QString impostos =
        csv(QStringLiteral("impostos.csv"),
            {QStringLiteral("Produto;NCM;CST;ICMS;PIS;AliqPis;AliqCofins;CEST"),
             QStringLiteral("1;94036000;60;18;01;1,65;0;1234567"),
             QStringLiteral("3;94036000;;;;0;0;")});
    // One run asks for two sheets, and the queue is used in order: general data first, taxes
    // second.
    messages().files = {gerais, impostos};
    executaEntrada("N2211Atualizarosubgrupodosprodutos1", {true});
    const QString erros = QDir::toNativeSeparators(arquivoErros());
    // In the first sheet products 1 and 1234 are updated and product 2 is the one error. Product
    // 3, with nothing new, and 999, which does not exist, are in neither count. The taxes reach 1
    // and 3, and without errors the message has no second part.
    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral("Confirmação: Deseja alterar as informações e os impostos "
                           "dos produtos pelo cadastro?"),
            QStringLiteral("Atenção: Selecione o arquivo com as informações gerais dos produtos"),
            kFiltro,
            QStringLiteral("Atenção: 2 Produtos atualizados com sucesso!\nOcorreram 1 "
                           "erros de importação! Verifique o arquivo ") +
                erros + QLatin1Char('.'),
            QStringLiteral("Atenção: Selecione o arquivo com as informações dos "
                           "impostos dos produtos"),
            kFiltro, QStringLiteral("Atenção: 2 Produtos atualizados com sucesso!")}));
    // Product 2 had a valid unit, description and price, yet none was stored: a bad cell refuses
    // its whole row, while the other rows go on. An empty cell leaves its column alone, which is
    // why 1234 keeps UN.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT CADASTRO, UNIDADE, DESCRICAO, PRECO_VENDA, "
                              "COALESCE(SUBGRUPO_PRODUTO, -1) FROM CAD_PRODUTO ORDER BY CADASTRO")),
        (QStringList{QStringLiteral("1|CX|ARMÁRIO D'ÁGUA 2 PORTAS|1234.56|-1"),
                     QStringLiteral("2|UN|PRODUTO 2|6|-1"), QStringLiteral("3|PC|PRODUTO 3|7|-1"),
                     QStringLiteral("1234|UN|NOVO NOME|2|-1")}));
    EXPECT_EQ(
        valor(QStringLiteral("SELECT COUNT(*) FROM CAD_PRODUTO WHERE DESCRICAO LIKE '%*ERRO%'")),
        QStringLiteral("0"));
    // The barcode the product lacked, after its highest SEQ; none doubled.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT PRODUTO, SEQ, CODIGO_BARRA, UNIDADE, UNIDADE_CONVERSAO, "
                              "ORIGEM FROM CAD_IT_PRODUTO_CODIGO_BARRA ORDER BY PRODUTO, SEQ")),
        (QStringList{QStringLiteral("1|1|7891000000011|CX|1|Produto"),
                     QStringLiteral("3|1|7891000000035|<null>|<null>|<null>")}));
    // The taxes: CST padded, the rate read, PIS and COFINS from one cell, PIS_COFINS "2" only
    // where a rate is given.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT CADASTRO, CLASSIFICACAO_FISCAL, COALESCE(TRIBUTO_ICMS, '-'), "
                              "COALESCE(ALIQUOTA_ICMS, -1), COALESCE(TRIBUTO_PIS, '-'), "
                              "COALESCE(TRIBUTO_COFINS, '-'), COALESCE(PIS_COFINS, '-'), "
                              "COALESCE(CEST, '-') FROM CAD_PRODUTO WHERE CADASTRO IN (1, 3) "
                              "ORDER BY CADASTRO")),
        (QStringList{QStringLiteral("1|94036000|060|18|01|01|2|1234567"),
                     QStringLiteral("3|94036000|-|-1|-|-|-|-")}));
    for (int p : {1, 3, 1234}) {
        EXPECT_TRUE(hashConfere(banco(), chaveProduto(p))) << p;
    }
    QFile f(arquivoErros());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(),
              QByteArray(
                  db::toWin1252(
                      QStringLiteral(
                          "Linha 3, produto 2 (informações gerais): coluna H: valor inválido.\r\n"))
                      .c_str()));
    // Closed before the next run, which has to remove this file. On Windows an open handle could
    // prevent that.
    f.close();

    // Run again: the barcode is not inserted twice and a clean run leaves no list behind.
    messages().files = {
        csv(QStringLiteral("gerais2.csv"),
            {QStringLiteral("Produto;Ref;Barras;Unid;Descricao;x;y;Subgrupo;Linha;Preco"),
             QStringLiteral("1;;7891000000011;CX;;;;;;1.234,56")})};
    executaEntrada("N2211Atualizarosubgrupodosprodutos1", {true});
    // Only one sheet was queued, so the taxes dialog ends up cancelled. Index 3 is the first
    // sheet's outcome, after the question, the notice and the filter. The product counts as
    // updated although its unit and price already had these values.
    EXPECT_EQ(mensagens().value(3), QStringLiteral("Atenção: 1 Produtos atualizados com sucesso!"));
    EXPECT_FALSE(QFile::exists(arquivoErros()));
    EXPECT_EQ(
        valor(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE PRODUTO = 1")),
        QStringLiteral("1"));
}

// The rates alone decide PIS_COFINS here. All four products start at "1", so a "2" can only come
// from the tool and a "1" means it was left alone.
TEST_F(SuporteProdutoPlanilhaTest, ImpostosComZeroNaoMarcamPisCofinsEUmaTaxaRuimEhListada) {
    produto(1, 0, "R1", "PIS_COFINS", "'1'");
    produto(2, 0, "R2", "PIS_COFINS", "'1'");
    produto(3, 0, "R3", "PIS_COFINS", "'1'");
    produto(4, 0, "R4", "PIS_COFINS", "'1'");
    // The first sheet cancelled: the second is still asked for.
    messages().files = {QString(),
                        csv(QStringLiteral("impostos.csv"),
                            {QStringLiteral("Produto;NCM;CST;ICMS;PIS;AliqPis;AliqCofins;CEST"),
                             QStringLiteral("1;;;;;0;0;"),     // nothing to change
                             QStringLiteral("2;;;;;1,65;;"),   // F gives the rate
                             QStringLiteral("3;;;;;0;7,6;"),   // G read when F is 0
                             QStringLiteral("4;;;;;x;0;")})};  // refused, kept
    executaEntrada("N2211Atualizarosubgrupodosprodutos1", {true});
    // The cancelled sheet still leaves its notice and its filter but no outcome, so the outcome of
    // the taxes is at index 5: question, notice, filter, notice, filter, outcome.
    EXPECT_EQ(mensagens().value(5),
              QStringLiteral("Atenção: 2 Produtos atualizados com sucesso!\nOcorreram 1 erros de "
                             "importação! Verifique o arquivo ") +
                  QDir::toNativeSeparators(arquivoErros()) + QLatin1Char('.'));
    // Product 1 has both rates at 0 and is not marked. Product 2 has 1,65 in F, and product 3 has
    // 0 in F but 7,6 in G, so both are marked. The "x" in F refuses product 4.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT CADASTRO, PIS_COFINS FROM CAD_PRODUTO ORDER BY CADASTRO")),
        (QStringList{"1|1", "2|2", "3|2", "4|1"}));
    QFile f(arquivoErros());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // \xe1 is the single byte of "á" in Windows-1252. The escape ends there because the "l" after
    // it is no hexadecimal digit.
    EXPECT_EQ(f.readAll(),
              QByteArray("Linha 5, produto 4 (impostos): coluna F: valor inv\xe1lido.\r\n"));
}

// ---- 2.6.4: the makers' volumes, weights and cubage ---------------------------------------------

TEST_F(SuporteProdutoPlanilhaTest, VolumesDoPrimeiroFabricanteDuasVezesAtualizamAsMesmasLinhas) {
    pessoa(5, "FABRICA DE MOVEIS CINCO");
    pessoa(16, "MOVEIS ALFA LTDA");
    produto(1, 5, "GR-1");
    produto(2, 16, "GR-1");  // another supplier's product of that reference
    // An existing barcode at SEQ 1 makes the inserted volumes start at 2.
    barras(1, 1, "7890000000001");
    reabreJanela();
    EXPECT_EQ(legenda("Inserirnovosvolumesprodutos1"),
              QStringLiteral("Inserir novos volumes produtos FABRICA DE MOVEIS CINCO..."));
    // The third volume has no number, and the last row names a reference that no product has.
    const QString planilha =
        csv(QStringLiteral("volumes.csv"), {QStringLiteral("Ref;x;RefVol;y;Barras;Vol"),
                                            QStringLiteral("GR-1;;GR-1 CX1;;7890000000101;1"),
                                            QStringLiteral("GR-1;;GR-1 CX2;;7890000000102;2"),
                                            QStringLiteral("GR-1;;GR-1 CX3;;7890000000103;"),
                                            QStringLiteral("NENHUM;;X;;7890000000199;1")});
    // The second pass must leave exactly the same rows, which holds only if a barcode already
    // stored is found again instead of inserted.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        // Queued inside the loop because each run uses up its file.
        messages().files = {planilha};
        executaEntrada("Inserirnovosvolumesprodutos1", {true});
        EXPECT_EQ(
            mensagens(),
            (QStringList{QStringLiteral("Confirmação: Deseja realmente inserir novos volumes "
                                        "dos produtos do fornecedor FABRICA DE MOVEIS CINCO?"),
                         kFiltro,
                         QStringLiteral("Atenção: Volumes inseridos com sucesso. Verifique.")}));
        // The -1 for a NULL volume keeps it apart from a stored 0: the fixture's own row shows -1,
        // the volume with an empty cell shows 0. Product 2, of another supplier, gets no row.
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT PRODUTO, SEQ, CODIGO_BARRA, COALESCE(REFERENCIA, '-'), "
                      "COALESCE(VOLUME, -1), COALESCE(ORIGEM, '-'), COALESCE(UNIDADE, '-') FROM "
                      "CAD_IT_PRODUTO_CODIGO_BARRA ORDER BY PRODUTO, SEQ")),
                  (QStringList{QStringLiteral("1|1|7890000000001|-|-1|-|-"),
                               QStringLiteral("1|2|7890000000101|GR-1 CX1|1|Volume|UN"),
                               QStringLiteral("1|3|7890000000102|GR-1 CX2|2|Volume|UN"),
                               QStringLiteral("1|4|7890000000103|GR-1 CX3|0|Volume|UN")}));
    }
    // Changed in the sheet, the row of that barcode takes the new reference and number.
    messages().files = {
        csv(QStringLiteral("volumes2.csv"), {QStringLiteral("Ref;x;RefVol;y;Barras;Vol"),
                                             QStringLiteral("GR-1;;CAIXA 3;;7890000000103;3")})};
    executaEntrada("Inserirnovosvolumesprodutos1", {true});
    EXPECT_EQ(
        valor(QStringLiteral("SELECT REFERENCIA || '|' || VOLUME FROM CAD_IT_PRODUTO_CODIGO_BARRA "
                             "WHERE CODIGO_BARRA = '7890000000103'")),
        QStringLiteral("CAIXA 3|3"));
}

TEST_F(SuporteProdutoPlanilhaTest, VolumesDoSegundoFabricanteDuasVezesNaoInseremNadaNovo) {
    // The maker named by the installation's setting.
    QTemporaryDir ini_dir;
    QFile ini(ini_dir.filePath(QStringLiteral("zentorix.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The setting in the Suporte section decides whose products the second entry handles, here
    // person 77.
    ini.write("[Zentorix]\r\nEmpresa=1\r\n[Suporte]\r\nFabricante_Volumes_Colunas=77\r\n");
    // Closing flushes the text, so the settings are complete on disk before the window is opened
    // again.
    ini.close();
    // Set before reabreJanela(), because the caption checked below already depends on the setting.
    qputenv("ZX_INI", ini.fileName().toLocal8Bit());
    // The destructor clears the variable even when an ASSERT leaves the test early. Being declared
    // after the folder, the object is destroyed before it, so the variable does not outlast the
    // file it points to.
    struct LimpaIni {
        ~LimpaIni() { qunsetenv("ZX_INI"); }
    } limpa;
    pessoa(77, "MOVEIS SETENTA E SETE");
    produto(40, 77, "P40");
    produto(41, 77, "P41");
    // Product 41 already has the barcode that the sheet gives with W1.
    barras(41, 1, "7891111111111");
    reabreJanela();
    EXPECT_EQ(legenda("Inserirnovosvolumesprodutos2"),
              QStringLiteral("Inserir novos volumes produtos MOVEIS SETENTA E SETE..."));
    const QString planilha =
        csv(QStringLiteral("volumes.csv"),
            {QStringLiteral("Titulo;"),
             QStringLiteral("A;B;Produto;D;Ref1;Barras1;Ref2;Barras2;Ref3;Barras3"),
             QStringLiteral(";;40;;V1;7894000000001;V2;7894000000002;V3;"),
             QStringLiteral(";;41;;W1;7891111111111;W2;7894100000002"),
             QStringLiteral(";;999;;Z1;7899990000001"), QStringLiteral(";;;;Z2;7899990000002")});
    // The barcode that product 41 already had receives the reference W1 and the volume 1, but its
    // origin stays NULL. Only inserted rows are marked "Volume".
    const QStringList esperado{QStringLiteral("40|1|7894000000001|V1|1|Volume"),
                               QStringLiteral("40|2|7894000000002|V2|1|Volume"),
                               QStringLiteral("41|1|7891111111111|W1|1|<null>"),
                               QStringLiteral("41|2|7894100000002|W2|1|Volume")};
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        messages().files = {planilha};
        executaEntrada("Inserirnovosvolumesprodutos2", {true});
        EXPECT_EQ(mensagens(),
                  (QStringList{QStringLiteral("Confirmação: Deseja realmente inserir novos volumes "
                                              "dos produtos do fornecedor MOVEIS SETENTA E SETE?"),
                               kFiltro,
                               QStringLiteral("Atenção: Volumes inseridos/atualizados com sucesso. "
                                              "Verifique.")}));
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT PRODUTO, SEQ, CODIGO_BARRA, REFERENCIA, VOLUME, ORIGEM "
                                  "FROM CAD_IT_PRODUTO_CODIGO_BARRA ORDER BY PRODUTO, SEQ")),
            esperado);
    }
    // A product code that is no whole number stops the tool at its cell; nothing is written.
    messages().files = {
        csv(QStringLiteral("volumes_ruim.csv"),
            {QStringLiteral("T;"), QStringLiteral("T;"), QStringLiteral(";;40;;V9;7894000000009"),
             QStringLiteral(";;4X;;V8;7894000000008")})};
    executaEntrada("Inserirnovosvolumesprodutos2", {true});
    EXPECT_EQ(mensagens().value(2),
              QStringLiteral("Atenção: Linha 4, coluna C: valor inválido.") + kNenhumaGravada);
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, SEQ, CODIGO_BARRA, REFERENCIA, VOLUME, ORIGEM "
                                    "FROM CAD_IT_PRODUTO_CODIGO_BARRA ORDER BY PRODUTO, SEQ")),
              esperado);
}

// A row is looked up by reference first and by the complementary reference only when that finds
// nothing, in both cases among the products of supplier 5.
TEST_F(SuporteProdutoPlanilhaTest, PesosPelaReferenciaComplementarQuandoAReferenciaNaoAcha) {
    pessoa(5, "FABRICA DE MOVEIS CINCO");
    pessoa(16, "MOVEIS ALFA LTDA");
    produto(1, 5, "GR-1");
    produto(2, 5, "OUTRA", "REFERENCIA_COMPLEMENTAR", "'GR-2'");
    produto(3, 5, "GR-2");  // found by its reference: the complementary is not looked at
    produto(4, 5, "X", "REFERENCIA_COMPLEMENTAR", "'GR-3'");
    produto(5, 16, "Y", "REFERENCIA_COMPLEMENTAR", "'GR-3'");  // another supplier's
    gravaHashProdutos();
    reabreJanela();
    EXPECT_EQ(legenda("Atualizarpesosecubagemprodutos1"),
              QStringLiteral("Atualizar pesos e cubagem produtos FABRICA DE MOVEIS CINCO..."));
    // Column B is left without cells, and the weights and the cubage are in C, D and E. Number
    // cells and texts with a decimal comma are mixed, since both must be read alike.
    messages().files = {xlsx(QStringLiteral("pesos.xlsx"), {{0, 0, "Ref"},
                                                            {0, 2, "Liquido"},
                                                            {0, 3, "Bruto"},
                                                            {0, 4, "Cubagem"},
                                                            {1, 0, "GR-1"},
                                                            {1, 2, 10.5},
                                                            {1, 3, 12.25},
                                                            {1, 4, 0.125},
                                                            {2, 0, "GR-2"},
                                                            {2, 2, "3,5"},
                                                            {2, 3, "4"},
                                                            {2, 4, "0,02"},
                                                            {3, 0, "GR-3"},
                                                            {3, 2, 1.0},
                                                            {3, 3, 2.0},
                                                            {3, 4, 0.5}})};
    executaEntrada("Atualizarpesosecubagemprodutos1", {true});
    // The count is of products, not of rows read: GR-1 reaches product 1, GR-2 product 3 and GR-3
    // product 4.
    EXPECT_EQ(
        mensagens(),
        (QStringList{QStringLiteral("Confirmação: Deseja realmente atualizar os pesos e a "
                                    "cubagem dos produtos do fornecedor FABRICA DE MOVEIS CINCO?"),
                     kFiltro,
                     QStringLiteral("Atenção: Os pesos e cubagem de 3 produtos foram "
                                    "atualizados com sucesso!")}));
    // Product 2 stays at -1, that is NULL, although its complementary reference is GR-2, because
    // product 3 was already found by its reference. Product 5 shares GR-3 but belongs to supplier
    // 16.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CADASTRO, COALESCE(PESO_LIQUIDO, -1), COALESCE(PESO_BRUTO, -1), "
                  "COALESCE(CUBAGEM, -1) FROM CAD_PRODUTO ORDER BY CADASTRO")),
              (QStringList{"1|10.5|12.25|0.125", "2|-1|-1|-1", "3|3.5|4|0.02", "4|1|2|0.5",
                           "5|-1|-1|-1"}));
    // Product 4 was reached through the complementary reference, and its hash has to be renewed on
    // that path too.
    EXPECT_TRUE(hashConfere(banco(), chaveProduto(4)));
}

}  // namespace suporte_produto_planilha_teste
}  // namespace zx::test
