// The product window: the save chain's checks, a new product saved under the code it takes
// (audit, row hash and mirror with it), deletion, the row lock by company, prices, fiscal
// fields, lookups that choose nothing, duplication and the purchase-item mode.

#include "registrations/registro_cadastros.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/cadastro.h"
#include "forms/estado_consulta.h"
#include "platform/db/connection.h"
#include "common/hash_registros.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/janela.h"
#include "registrations/cadastro_teste.h"
#include "registrations/pessoa/pessoa.h"
#include "registrations/produtos/cadastro_produto.h"
#include "sales/digestos_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <QTemporaryDir>

#include <functional>
#include <tuple>
#include <ostream>

namespace zx::produto_janela_teste {

using test::Driver;

// Builds the exact text of a required-field refusal around the field's label: "CEST do Produto"
// gives "Atenção Exclusão: CEST do Produto não informado. Preencha o campo para poder salvar o
// registro...". The tests compare whole message lists, so the label passed in must match the
// window's wording letter by letter, accents included.
QString faltaProduto(const QString& rotulo) {
    return QStringLiteral("Atenção Exclusão: ") + rotulo +
           QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...");
}

// Puts the database and the program's globals in a state where the product typed by preenche()
// saves with no message at all. Each test then switches on only what it examines, through
// empresa(), before opening the window. Program globals such as produto_selecionado and
// importacao_em_andamento are shared with the window under test, so they are inputs of a test as
// much as the database rows are.
class ProdutoJanelaTest : public test::CadastroTest {
protected:
    // The base fixture goes first: the statements and the dataset refreshes below need what it
    // prepares. In these tables INATIVO '1' marks a row in use and '2' an inactive one, the
    // reverse of what the column name suggests at first reading.
    void SetUp() override {
        CadastroTest::SetUp();
        // The installation's group and subgroup 1 ("GERAL") are there.
        executa("UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                "VALUES (1, 'UN', 'UNIDADE', '1')");
        // One row for each ICMS code the tests save or carry over. A service takes 041, 060 is the
        // code that demands a CEST, and 000 and 090 are the two sides of the rule on whether a
        // CEST may be given.
        for (const char* t : {"000", "010", "041", "060", "090"}) {
            executa(std::string("UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO, INATIVO) VALUES ('") + t +
                    "', 'ICMS " + t + "', '1')");
        }
        executa("UPDATE OR INSERT INTO CAD_TRIBUTO_PIS (CADASTRO, DESCRICAO, INATIVO) VALUES ('01', 'PIS 01', '1')");
        executa("UPDATE OR INSERT INTO CAD_TRIBUTO_COFINS (CADASTRO, DESCRICAO, INATIVO) VALUES ('01', 'COFINS 01', '1')");
        // The NCM that preenche() and produto() use. Its description, AGUAS, is what the tests
        // later expect beside the code, so changing it here breaks the lookup and duplication
        // tests too.
        executa("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO, ALIQUOTA_IMPOSTO_NACIONAL, "
                "ALIQUOTA_IMPOSTO_IMPORTACAO) VALUES ('2202.10.00', 'AGUAS', '1', 13.45, 19.9)");
        // An NCM that exists but is inactive, for the two ways of meeting one: refused with a
        // message at the save, and cleared without a message when typed and left.
        executa("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('9999.99.99', 'VELHA', '2')");
        executa("INSERT INTO CAD_CEST (CADASTRO, DESCRICAO, INATIVO) VALUES ('03.007.00', 'AGUA MINERAL', '1')");
        executa("INSERT INTO CAD_CEST (CADASTRO, DESCRICAO, INATIVO) VALUES ('01.001.00', 'PECAS', '1')");
        // The CEST is tied to an NCM by its leading digits: '2202' covers 2202.10.00, so 03.007.00
        // is accepted with the usual NCM. The other CEST hangs on '8708' and therefore never
        // matches that NCM.
        executa("INSERT INTO CAD_IT_CEST (CADASTRO, SEQ, CLASSIFICACAO_FISCAL) VALUES ('03.007.00', 1, '2202')");
        executa("INSERT INTO CAD_IT_CEST (CADASTRO, SEQ, CLASSIFICACAO_FISCAL) VALUES ('01.001.00', 1, '8708')");
        // With barcode type 'Nenhum' the save asks for no barcode, and with
        // GRAVA_ESPELHO_XML_COMPRA at '2' it also gives no "gravado com sucesso" message. That is
        // why tests on these defaults can expect an empty message list after a good save.
        empresa("TIPO_CODIGO_BARRAS = 'Nenhum', GERA_SPED_FISCAL = '1', PERMITE_VENDER_PRECO_PROMOCAO = '1', "
                "USA_UNIDADE_CONSUMO_PRODUTO = '1', GRAVA_ESPELHO_XML_COMPRA = '2', FECHA_CAD_PRODUTO_AUTOMATICO = '1'");
        // '2' lets the user see the cost fields. With '1' the cost, average cost, profit and
        // markup edits are hidden, and the price tests could not type into them.
        executa("UPDATE CAD_USUARIO_SISTEMA SET CADASTRO_PRECO_CUSTO_PRODUTO = '2'");
        // The update above went past the open dataset, which still holds the old row. Without the
        // refresh the window would read the previous setting.
        dm->qryusuario_sistema.refresh();
        // Points the program's server folder at a directory of this test's own, deleted together
        // with the fixture, so a file left by one test cannot satisfy another's existence check.
        diretorio_servidor = pasta_.path();
    }
    // The globals outlive the fixture, so each one a test may have set goes back to its resting
    // value; otherwise the next test could open its window on a stale product or in purchase-item
    // mode. The base fixture closes down last, in the reverse of the order in SetUp().
    void TearDown() override {
        produto_selecionado = 0;
        importacao_em_andamento = edicao_produto_xml = false;
        // A test's file chooser is a lambda holding references to that test's local variables.
        // Left in place, it would refer to objects that no longer exist.
        produtos::escolhe_arquivo_produto = {};
        // The same holds for the error handler of the locking test, which writes into a local
        // string by reference. An empty function takes it out.
        ui::Janela::defineTratadorErros({});
        CadastroTest::TearDown();
    }
    // Takes a ready list of assignments and drops it into the SET clause, so text values bring
    // their own SQL quotes and NULL can be written bare. There is no WHERE: in tests that add a
    // second company, both rows change. Call it before opening the window whose behaviour should
    // follow the switches.
    void empresa(const std::string& colunas) {
        executa("UPDATE CAD_EMPRESA SET " + colunas);
        dm->qryempresa.refresh();
    }
    // Inserts a complete product directly, without the window's checks and without taking a code
    // from the generator. `extras` adds columns as "names=values", split at the first '=':
    // "MARKUP, FORNECEDOR=40, 3" appends ", MARKUP, FORNECEDOR" to the columns and ", 40, 3" to
    // the values. Both lists must have the same order, text values carry their own quotes, and a
    // non-empty `extras` must contain an '='.
    void produto(int codigo, const char* descricao, const std::string& extras = {}, int empresa = 1) {
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, SUBGRUPO_PRODUTO, TIPO, INATIVO, "
                "ACERTO_CADASTRO, CONTROLA_ESTOQUE, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, "
                "EXPORTA_PRODUTO_BALANCA, PIS_COFINS, TIPO_INDICADOR_CALCULO, TIPO_MERCADORIA_MANUFATURADA, "
                "TRIBUTO_ICMS, ALIQUOTA_ICMS, CLASSIFICACAO_FISCAL, FATOR_CONVERSAO" +
                (extras.empty() ? std::string() : ", " + extras.substr(0, extras.find('='))) + ") VALUES (" +
                std::to_string(empresa) + ", " + std::to_string(codigo) + ", '" + descricao +
                "', 'UN', 1, 'Produto', '1', '2', '2', '1', '1', '1', '2', 'T', 'T', '000', 17, '2202.10.00', 1" +
                (extras.empty() ? std::string() : ", " + extras.substr(extras.find('=') + 1)) + ")");
    }
    // The cast is unchecked, so it may only be given a window that really is a JanelaCadastro.
    // Going to the dataset lets a test read a field at full precision, where an edit shows a
    // rounded text, and tell null from an empty text.
    static db::ClientDataSet& dados(QDialog* j) { return static_cast<forms::JanelaCadastro*>(j)->dataSet(); }
    // Types into a control that may sit on a tab not in front. The tab has to be brought up before
    // the typing, since a control on a hidden page cannot take the focus.
    static void naPagina(Driver& d, const char* nome, const QString& texto) {
        pessoa::mostra_controle(d.achaControle(QLatin1String(nome)));
        d.digita(QLatin1String(nome), texto);
    }
    // Answers with the object name of the page in front, such as "tstributacao", not with its
    // caption, which varies with the company's settings for the barcode tab.
    static QString pagina(Driver& d) {
        return d.controle<QTabWidget>(QStringLiteral("pgproduto"))->currentWidget()->objectName();
    }
    // A product the save accepts: description, unit, subgroup, ICMS 000 at 17 %, an active NCM.
    static void preenche(Driver& d) {
        // Typed in lower case on purpose of no test in particular: the window stores upper case,
        // so the rows read back say SUCO DE UVA and the unit is found as UN.
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("suco de uva"));
        d.digita(QStringLiteral("edtunidade"), QStringLiteral("un"));
        d.digita(QStringLiteral("edtsubgrupo_produto"), QStringLiteral("1"));
        naPagina(d, "edttributo_icms", QStringLiteral("000"));
        naPagina(d, "edtaliquota_icms", QStringLiteral("17"));
        naPagina(d, "edtclassificacao_fiscal", QStringLiteral("2202.10.00"));
        // Moving away from the NCM edit makes its leaving rules run. Without this the last code
        // typed would still be pending when the caller goes on to write fields or press the save
        // button.
        d.foca(QStringLiteral("edtdescricao"));
    }
    // Counts the products of all companies, as text, because linhas() gives each row back as a
    // string.
    QString conta() { return linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PRODUTO")).value(0); }
    // A purchase-XML item handed over as the relation window's "Novo" does (supplier code REF-77,
    // ICMS 0 + 00, PIS and COFINS 01).
    static void itemDaCompra(const char* descricao, const char* unidade, const char* ncm) {
        // These globals are what the window reads as it opens, so the whole item must be set
        // before abre(). A test may then replace single ones, as with cst_icms_item_xml.
        importacao_em_andamento = true;
        codigo_produto_encontrado = QStringLiteral("REF-77");
        // This one carries the item's GTIN. It is emptied here so that an item has no barcode
        // unless the test gives it one afterwards.
        texto_auxiliar_produto.clear();
        texto_auxiliar_produto_2 = QString::fromUtf8(descricao);
        unidade_produto_encontrado = QString::fromUtf8(unidade);
        classificacao_fiscal_produto_encontrado = QString::fromUtf8(ncm);
        cfop_entrada_produto_encontrado.clear();
        // Origin and situation are joined into the ICMS code: "0" and "00" make 000, and a test
        // that changes the second to "41" gets 041 on the product.
        origem_icms_item_xml = QStringLiteral("0");
        cst_icms_item_xml = QStringLiteral("00");
        cst_pis_item_xml = cst_cofins_item_xml = QStringLiteral("01");
    }
    // A member and not a local of SetUp(), since the folder is removed with its QTemporaryDir
    // object and must last for the whole test.
    QTemporaryDir pasta_;
};

// Each check stops the save with its message on its page and writes nothing; the neighbouring
// values pass.
TEST_F(ProdutoJanelaTest, TheSaveChainRefusesEachCaseWithItsMessageAndFocus) {
    struct Caso {
        const char* nome;
        const char* empresa;  // switches for the case ("" none)
        std::vector<std::pair<const char*, const char*>> campos;  // dataset fields set after the valid fill
        QString mensagem;     // empty: the save passes
        const char* foco;
        const char* pagina;
    };
    const QString invalida = QStringLiteral("Atenção: Alíquota de Icms do Produto Inválido. Verifique...");
    // Each row differs from the valid product of preenche() by just what its name says. For the
    // rate, 17 comes from the fill and 7, 12 and 25 pass, while 18 is refused as invalid and 0 as
    // not informed, with separate messages. For the CEST, 000 refuses one, 060 demands one and 090
    // accepts one. A promotion may start and end on the same day, but not end on the 9th when it
    // starts on the 10th.
    const std::vector<Caso> casos{
        {"rate 18", "", {{"ALIQUOTA_ICMS", "18"}}, invalida, "edtaliquota_icms", "tstributacao"},
        {"rate 0", "", {{"ALIQUOTA_ICMS", "0"}},
         QStringLiteral("Atenção: Alíquota de Icms do Produto não Informado. Verifique..."), "edtaliquota_icms",
         "tstributacao"},
        {"rate 7", "", {{"ALIQUOTA_ICMS", "7"}}, {}, nullptr, nullptr},
        {"rate 12", "", {{"ALIQUOTA_ICMS", "12"}}, {}, nullptr, nullptr},
        {"rate 25", "", {{"ALIQUOTA_ICMS", "25"}}, {}, nullptr, nullptr},
        {"used vehicle rate 18", "", {{"TIPO", "Veículo Usado"}, {"ALIQUOTA_ICMS", "18"}}, invalida,
         "edtaliquota_icms", "tstributacao"},
        {"service with 000", "", {{"TIPO", "Prestação de Serviço"}},
         QStringLiteral("Atenção: Utilize o Tributo de ICMS 041 para Prestação de Serviço. Verifique..."),
         "edttributo_icms", "tstributacao"},
        {"service with 041", "", {{"TIPO", "Prestação de Serviço"}, {"TRIBUTO_ICMS", "041"}}, {}, nullptr, nullptr},
        {"CEST on CST 00", "", {{"CEST", "03.007.00"}},
         QStringLiteral("Atenção Exclusão: CEST do Produto informado. O CEST somente deve ser usado em produtos com "
                        "Substituição Tributária..."),
         "edtcest", "tstributacao"},
        {"CST 60 without CEST", "", {{"TRIBUTO_ICMS", "060"}}, faltaProduto(QStringLiteral("CEST do Produto")),
         "edtcest", "tstributacao"},
        {"CST 90 with CEST", "", {{"TRIBUTO_ICMS", "090"}, {"CEST", "03.007.00"}}, {}, nullptr, nullptr},
        {"inactive NCM", "", {{"CLASSIFICACAO_FISCAL", "9999.99.99"}},
         QStringLiteral("Atenção: A Classificação Fiscal selecionada se encontra Inativa. Verifique..."),
         "edtclassificacao_fiscal", "tstributacao"},
        {"negative sale price", "", {{"PRECO_VENDA", "-1"}},
         QStringLiteral("Atenção: Preço de Venda do Produto Negativo. Verifique..."), "edtpreco_venda",
         "tsinformacoes_gerais"},
        {"conversion factor 0", "", {{"FATOR_CONVERSAO", "0"}},
         QStringLiteral("Atenção: O fator de conversão deve ser maior que zero. Preencha com 1 caso não queira "
                        "converter a quantidade na tela de nota fiscal de compra."),
         "edfator_conversao", "tsinformacoes_gerais"},
        {"promotion 0 without dates", "PERMITE_VENDER_PRECO_PROMOCAO = '2'", {}, {}, nullptr, nullptr},
        {"promotion 0 with a date", "PERMITE_VENDER_PRECO_PROMOCAO = '2'",
         {{"DATA_INICIAL_PRECO_PROMOCAO", "01/12/2026"}},
         QStringLiteral("Atenção: Preço de Promoção do Produto não Informado ou Inválido. Verifique..."),
         "edtpreco_promocao", "tsinformacoes_gerais"},
        {"promotion ending before it starts", "PERMITE_VENDER_PRECO_PROMOCAO = '2'",
         {{"PRECO_PROMOCAO", "5"}, {"DATA_INICIAL_PRECO_PROMOCAO", "10/12/2026"},
          {"DATA_FINAL_PRECO_PROMOCAO", "09/12/2026"}},
         QStringLiteral("Atenção: A Data Inicial do Preço de Promoção não pode ser Maior que a Data Final. Verifique..."),
         "edtdata_inicial_preco_promocao", "tsinformacoes_gerais"},
        {"promotion on one day", "PERMITE_VENDER_PRECO_PROMOCAO = '2'",
         {{"PRECO_PROMOCAO", "5"}, {"DATA_INICIAL_PRECO_PROMOCAO", "10/12/2026"},
          {"DATA_FINAL_PRECO_PROMOCAO", "10/12/2026"}},
         {}, nullptr, nullptr},
        {"SPED without PIS", "GERA_SPED_FISCAL = '2', GRAVA_ESPELHO_XML_COMPRA = '1'", {},
         faltaProduto(QStringLiteral("Tributo PIS do Produto")), "edttributo_pis", "tstributacao"},
        {"SPED asset without its kind", "GERA_SPED_FISCAL = '2'", {{"TIPO_ITEM_PRODUTO", "8"}},
         faltaProduto(QStringLiteral("Tipo de Mercadoria")), "cbtipo_patrimonio", "tssped"},
        {"SPED asset without its account", "GERA_SPED_FISCAL = '2'",
         {{"TIPO_ITEM_PRODUTO", "8"}, {"TIPO_PATRIMONIO", "1 = Bem"}}, faltaProduto(QStringLiteral("Plano de Contas")),
         "edtplano_contas_patrimonio", "tssped"},
        {"fuel without ANP", "", {{"COMBUSTIVEL_LUBRIFICANTE", "2"}}, faltaProduto(QStringLiteral("Código ANP")),
         "edtcodigo_anp", "tscombustivel"},
        {"fuel with ANP", "", {{"COMBUSTIVEL_LUBRIFICANTE", "2"}, {"CODIGO_ANP", "210203001"}}, {}, nullptr, nullptr},
    };
    {
        // The promotion date rows of the table depend on this setting: it is the kind of promotion
        // table that works with a validity period. The text is bound as a parameter, so its
        // accents travel as a QString and not inside the SQL.
        db::Statement st(banco(), "UPDATE CAD_EMPRESA SET TIPO_TABELA_PRECO_PROMOCAO = :T");
        st.param("T") = QStringLiteral("Utiliza o Preço de Promoção com Data de Validade");
        st.execute();
    }
    // Opens the fuel page and the service kind to every case. The refresh inside empresa() also
    // brings in the promotion setting, which was written just above without one.
    empresa("UTILIZA_COMBUSTIVEL_PRODUTO = '2', USA_SERVICO_NOTA_FISCAL_VENDA = '2'");
    // The database is not emptied between cases, so the count runs on: a case that passes must
    // raise it by exactly one and a refused one must leave it where it was.
    int gravados = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts back the three switches that single cases change. Without it a row such as "SPED
        // without PIS" would leave SPED on, and a later row could stop at another check than its
        // own.
        empresa("GERA_SPED_FISCAL = '1', PERMITE_VENDER_PRECO_PROMOCAO = '1', GRAVA_ESPELHO_XML_COMPRA = '2'");
        if (*c.empresa) {
            empresa(c.empresa);
        }
        auto j = abre(QStringLiteral("frmcad_produto"));
        Driver d(j.get());
        preenche(d);
        auto& ds = dados(j.get());
        // Written straight into the dataset after the fill, so the rules that run when an edit is
        // left do not act. Typed by hand, the inactive NCM would already be cleared on leaving and
        // a CEST would have to match its NCM; here the value is still there when the save looks at
        // it.
        for (const auto& [campo, valor] : c.campos) {
            ds.fieldByName(campo).setText(QString::fromUtf8(valor));
        }
        // Reading the messages also empties the list, so after this call only what the save says
        // is left to compare.
        test::mensagens();
        d.clica(QStringLiteral("btngravar"));
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(test::mensagens(), QStringList());
            EXPECT_EQ(conta(), QString::number(++gravados));
        } else {
            // A list with exactly one message also proves that the chain stops at the first
            // refusal and does not go on to complain about later fields.
            EXPECT_EQ(test::mensagens(), QStringList{c.mensagem});
            EXPECT_EQ(d.focado(), QLatin1String(c.foco));
            EXPECT_EQ(pagina(d), QLatin1String(c.pagina));
            EXPECT_EQ(conta(), QString::number(gravados));
            test::messages().answers.push_back(true);  // leaving drops the typed product
        }
        j->reject();
        test::mensagens();
    }
}

// A save without a barcode row asks for one by the company's barcode type: "Sim" puts the focus
// on the barcode grid and writes nothing, "Não" saves; the purchase-XML mirror switch or a kind
// without barcodes asks nothing.
TEST_F(ProdutoJanelaTest, ASaveWithoutABarcodeAsksForOneByTheCompanysBarcodeType) {
    const QString barra =
        QStringLiteral("Confirmação: Código de Barra do Produto não Informado. Desejas Informar um Código de Barra ?");
    const QString grade =
        QStringLiteral("Confirmação: Grade do Produto não Informado. Desejas Informar uma Grade ao Produto ?");
    // The last two rows expect no question at all, though they carry an answer: the loop queues
    // one in any case and throws it away afterwards if nobody took it.
    const struct {
        const char* tipo;
        const char* espelho;  // GRAVA_ESPELHO_XML_COMPRA
        bool sim;
        QString pergunta;     // empty: nothing asked
        const char* foco;     // the grid focused when the save stops
    } casos[] = {
        {"Simples", "1", true, barra, "dbproduto_codigo_barra"},
        {"Simples", "1", false, barra, nullptr},
        {"Grade", "1", true, grade, "dbproduto_grade_produto"},
        {"Simples", "2", true, {}, nullptr},
        {"Nenhum", "1", true, {}, nullptr},
    };
    int gravados = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.espelho + (c.sim ? " sim" : " não"));
        // FECHA_CAD_PRODUTO_AUTOMATICO is set to '2' because with both purchase switches at '1'
        // the save announces its success, and that message would show up in the list where only
        // the barcode question is expected.
        empresa(std::string("TIPO_CODIGO_BARRAS = '") + c.tipo + "', GRAVA_ESPELHO_XML_COMPRA = '" + c.espelho +
                "', FECHA_CAD_PRODUTO_AUTOMATICO = '2'");
        auto j = abre(QStringLiteral("frmcad_produto"));
        Driver d(j.get());
        preenche(d);
        test::mensagens();
        // The answer must be queued before the click: the question is asked, and answered, inside
        // the click itself.
        test::messages().answers.push_back(c.sim);
        d.clica(QStringLiteral("btngravar"));
        test::messages().answers.clear();  // an answer nobody asked for
        EXPECT_EQ(test::mensagens(), c.pergunta.isEmpty() ? QStringList() : QStringList{c.pergunta});
        // A refused save leaves the count alone and puts the user in the grid where the barcode or
        // the grade is to be typed. Where no grid is named, the product must have been written.
        if (c.foco) {
            EXPECT_EQ(d.focado(), QLatin1String(c.foco));
            EXPECT_EQ(conta(), QString::number(gravados));
            test::messages().answers.push_back(true);  // leaving drops the typed product
        } else {
            EXPECT_EQ(conta(), QString::number(++gravados));
        }
        j->reject();
        test::mensagens();
    }
}

// Another attachment takes the code shown: the product, its audit row, its hash and its mirror
// all follow the code taken; deletion takes the rows the trigger leaves and the manual.
TEST_F(ProdutoJanelaTest, ANewProductFollowsTheCodeItTakesAndDeletionTakesEverything) {
    // A real file is needed, since the save copies it. Only its presence under the right name is
    // checked later, so a bare PDF header is enough.
    QFile pdf(pasta_.filePath(QStringLiteral("MANUAL.PDF")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4");
    pdf.close();
    // Takes the place of the file dialog, which would wait for a user. It also checks the filter
    // the window asks for, and the reference it keeps to `pdf` is the reason TearDown() clears it.
    produtos::escolhe_arquivo_produto = [&](QWidget*, const QString& filtro) {
        EXPECT_EQ(filtro, QStringLiteral("PDF File (*.pdf)|*.pdf"));
        return pdf.fileName();
    };
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    // The code shown on a new product is only a forecast. Nothing has been taken from the
    // generator yet, as the second connection proves further down by getting the same 1.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    preenche(d);
    pessoa::mostra_controle(d.achaControle(QStringLiteral("btnadicionar_manual")));
    d.clica(QStringLiteral("btnadicionar_manual"));
    EXPECT_EQ(d.controle<QPushButton>(QStringLiteral("btnadicionar_manual"))->text(), QStringLiteral("Abrir Manual"));
    // Nothing is written before the save.
    EXPECT_FALSE(QFile::exists(produtos::caminho_manual_produto(1, 1)));
    // Rows in the grids go with the product.
    for (const auto& [tabela, campo, valor] :
         {std::tuple{"CAD_IT_PRODUTO_ESPECIF_TECNICA", "ESPECIFICACAO_TECNICA", "COR"},
          std::tuple{"CAD_IT_PRODUTO_PRECO_POR_QTDE", "QUANTIDADE", "12"}}) {
        // Gives the dataset behind one of the window's detail grids, found by its table name. The
        // assertion stops the test on null because the next lines use the pointer.
        db::ClientDataSet* l = produtos::lista_produto(j.get(), tabela);
        ASSERT_NE(l, nullptr);
        l->append();
        l->fieldByName(campo).setText(QLatin1String(valor));
        // Only one of the two tables has a percentage column. findField() answers null for an
        // unknown name, which makes it the right call for asking whether a column is there.
        if (l->findField("PERCENTUAL")) {
            l->fieldByName("PERCENTUAL").setText(QStringLiteral("5"));
        }
        l->post();
    }

    // A second connection with the same parameters plays the other workstation, independent of the
    // window's own connection and transaction.
    db::Connection outra;
    outra.setParams(dm->Firebird.params());
    outra.connect();
    {
        // GEN_ID with a step of 1 takes the value 1 for good: Firebird generators work outside
        // transactions, so no commit is needed and nothing gives the number back. The window still
        // shows 1, but the save that follows can only get 2.
        db::Statement gen(outra, "SELECT GEN_ID(CAD_PRODUTO_001, 1) FROM RDB$DATABASE");
        gen.execute();
        ASSERT_TRUE(gen.next());
        EXPECT_EQ(gen.field(0).asInteger(), 1);
        gen.close();
    }

    // From here on everything that belongs to the product must carry 2. Anything prepared while
    // the window showed 1, such as the audit text, the detail rows or the manual's file name,
    // would betray itself by keeping the old number.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, ACERTO_CADASTRO FROM CAD_PRODUTO")),
              QStringList{QStringLiteral("2|SUCO DE UVA|2")});
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("2"));
    EXPECT_EQ(codigo_produto_encontrado, QStringLiteral("2"));
    // The audit text lists the fields with their values, so looking for "[CADASTRO] = [2]" shows
    // that it was put together after the code was taken and not while the window still showed 1.
    const QStringList auditoria =
        linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA, TEXTO FROM HISTORICO_SISTEMA"));
    ASSERT_EQ(auditoria.size(), 1);
    EXPECT_TRUE(auditoria[0].startsWith(QStringLiteral("Inclusão|CAD_PRODUTO|")));
    EXPECT_TRUE(auditoria[0].contains(QStringLiteral("[CADASTRO] = [2]"))) << auditoria[0].toStdString();
    // Only the first column of the row is compared: an MD5 digest written in hexadecimal has 32
    // characters. The second column is cut off by section().
    EXPECT_EQ(linhas(QStringLiteral("SELECT CHAR_LENGTH(HASH_MD5), HASH_MD5_QUANTIDADE FROM CAD_PRODUTO")).value(0)
                  .section(QLatin1Char('|'), 0, 0),
              QStringLiteral("32"));
    // The digest stored is the row's as written.
    registros_hash = {RegistroHash{QStringLiteral("S"), QStringLiteral("CAD_PRODUTO"), QStringLiteral("2"),
                                   QStringLiteral("EMPRESA"), QStringLiteral("1"), QStringLiteral("CADASTRO"),
                                   QStringLiteral("2")}};
    // Checks the registered row against the digest stored with it and leaves the result in the
    // first element. The entry starts as "S" and must still be "S": a digest worked out before the
    // code changed would not match the row as written.
    verifica_hash_registros(dm->Firebird);
    EXPECT_EQ(registros_hash.front()[0], QStringLiteral("S"));
    // The mirror keeps its keys enciphered, so company and code are passed through the same
    // database function before they are compared.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PRODUTO_ESPELHO WHERE EMPRESA = UDF_GERA_CRIPTOGRAFIA('1') "
                                    "AND CADASTRO = UDF_GERA_CRIPTOGRAFIA('2')")),
              QStringList{QStringLiteral("1")});
    // Together with the count before it, this shows that the single mirror row is the one of
    // product 2: a leftover row for code 1 would make the total 2.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PRODUTO_ESPELHO")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM PRO_ESPELHO_PRODUTO('Inclusão', 1)")),
              QStringList{QStringLiteral("0")});
    // The manual's path depends on company and product, so the pair of checks catches a file
    // stored under the forecast code as well as one that was not stored.
    EXPECT_TRUE(QFile::exists(produtos::caminho_manual_produto(1, 2)));
    EXPECT_FALSE(QFile::exists(produtos::caminho_manual_produto(1, 1)));
    // The letter in the first column tells the two tables apart in the joined result. Both rows
    // were entered while the window showed code 1 and must have been moved to 2 before they were
    // written.
    EXPECT_EQ(linhas(QStringLiteral("SELECT 'E', PRODUTO, ESPECIFICACAO_TECNICA FROM CAD_IT_PRODUTO_ESPECIF_TECNICA "
                                    "UNION ALL SELECT 'Q', PRODUTO, QUANTIDADE FROM CAD_IT_PRODUTO_PRECO_POR_QTDE")),
              (QStringList{QStringLiteral("E|2|COR"), QStringLiteral("Q|2|12")}));

    // Deleting: the quantity discounts (no trigger takes them), the mirror and the manual go.
    test::messages().answers.push_back(true);
    // The window still shows the product just saved, so the button deletes product 2. The question
    // names it by description, and the answer queued above confirms it.
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Exclusão: Desejas Realmente Excluir o Produto|SUCO DE UVA ?")});
    EXPECT_EQ(conta(), QStringLiteral("0"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PRODUTO_PRECO_POR_QTDE")), QStringList{"0"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PRODUTO_ESPECIF_TECNICA")), QStringList{"0"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PRODUTO_ESPELHO")), QStringList{"0"});
    EXPECT_FALSE(QFile::exists(produtos::caminho_manual_produto(1, 2)));
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA ORDER BY NUMERO")),
              (QStringList{QStringLiteral("Inclusão"), QStringLiteral("Exclusão")}));
}

// A save the database refuses writes nothing, and its audit row is not kept for the next one.
TEST_F(ProdutoJanelaTest, ARefusedSaveLeavesNoAuditRowBehind) {
    // With this and the automatic closing both at '1', a good save announces itself and the window
    // goes on to a new product. The end of the test relies on both effects.
    empresa("GRAVA_ESPELHO_XML_COMPRA = '1'");
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    preenche(d);
    // Typed elsewhere under the generator's next code: the apply is refused.
    produto(1, "OUTRO");
    // The product is valid, so the window's own checks let it through. The refusal comes from the
    // database, on a code that is already there, and reaches the user as the translated message
    // below.
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    // Only the beginning is compared, because the text goes on with the key values.
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Atenção: Já Existe um Registro de Produto com CADASTRO = "))) << m[0].toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_PRODUTO")), QStringList{"1|OUTRO"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PRODUTO_ESPELHO")), QStringList{"0"});
    // Pressing again takes the next code: 1 was used up by the refused attempt, so the product is
    // stored as 2. The typed data must have survived the refusal, or this second save would stop
    // at an empty description.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_PRODUTO ORDER BY CADASTRO")), (QStringList{"1", "2"}));
    // With both purchase switches off the save says so and a new product follows.
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: Produto gravado com sucesso!")});
    // The new product is prepared from the event queue after the save, so the queue has to run
    // before the edits are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("3"));
    EXPECT_TRUE(d.texto(QStringLiteral("edtdescricao")).isEmpty());
    // One inclusion only, although the button was pressed twice: the row prepared by the refused
    // save must not be written along with the second one.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão")});
}

// "Alterar" locks this company's product only; leaving it lets it go.
TEST_F(ProdutoJanelaTest, AlterarLocksTheCompanysProductUntilItIsLeft) {
    executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (2, 'FILIAL')");
    // The other company's row comes first: a lock by code alone would hold it and not ours.
    produto(5, "AGUA DA FILIAL", {}, 2);
    produto(5, "AGUA");
    produto(6, "SODA");
    // The locks can only be seen from another connection. A transaction sharing the window's own
    // connection would not show what another workstation meets.
    db::Connection outra;
    outra.setParams(dm->Firebird.params());
    outra.connect();
    // Tries to change a product from outside and says whether the row was free. An error of the
    // database means somebody holds it.
    const auto altera = [&](int empresa, int codigo = 5) {
        db::Transaction t(outra);
        t.start();
        bool ok = true;
        try {
            outra.executeImmediate("UPDATE CAD_PRODUTO SET DESCRICAO = 'X' WHERE EMPRESA = " + std::to_string(empresa) +
                                       " AND CADASTRO = " + std::to_string(codigo),
                                   &t);
        } catch (const db::Error&) {
            ok = false;
        }
        // Undone whether or not the update worked, so the probe changes no data and holds no lock
        // of its own into the next check.
        t.rollback();
        return ok;
    };
    // A selected code makes the window open that product already in change mode, which is why
    // "Alterar" is disabled at once and the row is locked without a click. A code typed in the
    // window only shows the product.
    produto_selecionado = 5;
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_FALSE(altera(1));
    EXPECT_TRUE(altera(2));
    // Nothing was changed, so no question is asked. Leaving the product ends its lock, as the next
    // probe shows.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(altera(1));
    // Moving to another product lets go too.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("5"));
    d.foca(QStringLiteral("edtdescricao"));
    // Takes the lock again for the product that was only shown until now. The probe after it makes
    // sure there is a lock to let go of when moving on.
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_FALSE(altera(1));
    d.foca(QStringLiteral("edtcadastro"));
    // The next code after 5 in this company is 6. Product 5 must be free as soon as the window
    // shows another one.
    d.clica(QStringLiteral("btnProximo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("6"));
    EXPECT_TRUE(altera(1));
    // Held elsewhere: "Alterar" is refused and the product stays read-only.
    db::Transaction t(outra);
    t.start();
    outra.executeImmediate("UPDATE CAD_PRODUTO SET DESCRICAO = 'Y' WHERE EMPRESA = 1 AND CADASTRO = 6", &t);
    QString erro;
    // The failure to lock comes as an exception out of a click, where no test code could catch it.
    // The handler keeps its text, which also proves that the click did not fail silently.
    ui::Janela::defineTratadorErros([&erro](const std::exception& e) { erro = QString::fromUtf8(e.what()); });
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    // Once the other side lets go, the same button works, so the refusal before did not leave the
    // window in a state that blocks a second try.
    t.rollback();
    // Closing lets go.
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_FALSE(altera(1, 6));
    j->reject();
    EXPECT_TRUE(altera(1, 6));
}

// The price fields drive one another as the user leaves them, rounded as stored.
TEST_F(ProdutoJanelaTest, PricesFollowTheFieldLeft) {
    // The numbers start the dataset, `campo` is the edit typed into and left, and the three
    // expected values are read afterwards. Cost, sale price and profit form a triangle, and which
    // side moves depends on the field left.
    struct Caso {
        const char* nome;
        double custo, venda, lucro, quantidade;
        const char* campo;
        QString digitado;
        double lucroEsperado, vendaEsperada, unidadeEsperada;
    };
    // Cost 12 against a sale price of 15 gives (15 - 12) / 12 = 25 %; the sale price stays. A
    // profit of 30 % on 10 moves the sale price to 13, and 33,333 % gives 13,3333, kept to four
    // places. Going from 30 to 30,004 is no change at two places, so the price stays at 15. A sale
    // price of 20 over 4 units makes 5 per unit; with quantity 0 the unit price is the sale price
    // itself. "12.5" is read as 12,5, hence 20 %.
    const std::vector<Caso> casos{
        {"cost changed, sale kept", 10, 15, 50, 0, "edtpreco_custo", QStringLiteral("12"), 25, 15, 0},
        {"profit changed", 10, 15, 50, 0, "edtpercentual_lucro", QStringLiteral("30"), 30, 13, 0},
        {"profit on no cost", 0, 15, 50, 0, "edtpercentual_lucro", QStringLiteral("30"), 30, 0, 0},
        {"profit to four places", 10, 0, 0, 0, "edtpercentual_lucro", QStringLiteral("33,333"), 33.333, 13.3333, 0},
        {"profit below two places changes nothing", 10, 15, 30, 0, "edtpercentual_lucro", QStringLiteral("30,004"),
         30.004, 15, 0},
        {"sale price changed", 10, 15, 50, 4, "edtpreco_venda", QStringLiteral("20"), 100, 20, 5},
        {"sale price without a quantity", 10, 15, 50, 0, "edtpreco_venda", QStringLiteral("19,99"), 99.9, 19.99,
         19.99},
        {"a typed full stop is a comma", 10, 15, 50, 0, "edtpreco_custo", QStringLiteral("12.5"), 20, 15, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre(QStringLiteral("frmcad_produto"));
        Driver d(j.get());
        auto& ds = dados(j.get());
        ds.fieldByName("PRECO_CUSTO").setValue(db::Value(c.custo));
        ds.fieldByName("PRECO_VENDA").setValue(db::Value(c.venda));
        ds.fieldByName("PERCENTUAL_LUCRO").setValue(db::Value(c.lucro));
        ds.fieldByName("QUANTIDADE_UNIDADE_CALCULO").setValue(db::Value(c.quantidade));
        // The fields were written behind the controls' backs, so the controls are told to show
        // them again. Otherwise an edit would still hold the old text, and leaving it could look
        // like a change the user made.
        ui::FonteDados::avisaMudanca(ds);
        naPagina(d, c.campo, c.digitado);
        // The calculation runs when the edit loses the focus. Going to another edit, and not
        // closing the window, is what the user would do.
        d.foca(QStringLiteral("edtpeso_bruto"));
        // The comparison allows only the last few bits of a double to differ, so the window must
        // already have rounded: 13,33333 would fail against 13,3333.
        EXPECT_DOUBLE_EQ(ds.fieldByName("PERCENTUAL_LUCRO").asFloat(), c.lucroEsperado);
        EXPECT_DOUBLE_EQ(ds.fieldByName("PRECO_VENDA").asFloat(), c.vendaEsperada);
        EXPECT_DOUBLE_EQ(ds.fieldByName("PRECO_UNIDADE_CALCULO").asFloat(), c.unidadeEsperada);
        test::messages().answers.push_back(true);
        j->reject();
        test::mensagens();
    }
    // Interval: 10 % of 19,99 rounds to 17,99 and 21,99; 0 empties both. Stored products
    // shown read-only change nothing.
    produto(9, "VINHO", "PRECO_VENDA=19.99");
    // Opens the stored product in change mode, where the interval may write. The same entry is
    // tried again at the end with the product only shown.
    produto_selecionado = 9;
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    auto& ds = dados(j.get());
    naPagina(d, "edtpercentual_intervalo", QStringLiteral("10"));
    d.foca(QStringLiteral("edtpeso_bruto"));
    // 19,99 less 10 % is 17,991 and plus 10 % is 21,989; both go to two places, 17,99 and 21,99.
    EXPECT_DOUBLE_EQ(ds.fieldByName("PRECO_VENDA_MINIMO").asFloat(), 17.99);
    EXPECT_DOUBLE_EQ(ds.fieldByName("PRECO_VENDA_MAXIMO").asFloat(), 21.99);
    naPagina(d, "edtpercentual_intervalo", QStringLiteral("0"));
    d.foca(QStringLiteral("edtpeso_bruto"));
    EXPECT_DOUBLE_EQ(ds.fieldByName("PRECO_VENDA_MINIMO").asFloat(), 0);
    test::messages().answers.push_back(true);
    // Drops the change just made, using the answer queued above, so that the stored product can be
    // shown again untouched.
    d.clica(QStringLiteral("btnlimpar"));
    test::mensagens();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("9"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    naPagina(d, "edtpercentual_intervalo", QStringLiteral("10"));
    d.foca(QStringLiteral("edtpeso_bruto"));
    // The calculation would give 17,99 again. Null shows that leaving an edit of a product only
    // shown writes nothing into the dataset.
    EXPECT_TRUE(ds.fieldByName("PRECO_VENDA_MINIMO").isNull());
}

// The sale price under the discount steps drives the profit and the price per unit as the one on
// the general tab does, and the steps show their prices from it, even while only looked at.
TEST_F(ProdutoJanelaTest, TheSalePriceUnderTheDiscountStepsDrivesThePricesAndTheSteps) {
    // Cost 10, sale price 15, profit 50 % and 4 calculation units agree with one another, so any
    // value that moves later was moved by the edit under test.
    produto(9, "VINHO", "PRECO_CUSTO, PRECO_VENDA, PERCENTUAL_LUCRO, QUANTIDADE_UNIDADE_CALCULO=10, 15, 50, 4");
    // A step holds a quantity and a percentage, not a price. The second step's percentage is
    // negative, which makes it a surcharge.
    executa("INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA, PRODUTO, SEQ, QUANTIDADE, PERCENTUAL) "
            "VALUES (1, 9, 1, 12, 5)");
    executa("INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA, PRODUTO, SEQ, QUANTIDADE, PERCENTUAL) "
            "VALUES (1, 9, 2, 24, -10)");
    produto_selecionado = 9;
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    auto& ds = dados(j.get());
    auto* grade = d.controle<QTableView>(QStringLiteral("dbproduto_preco_por_quantidade"));
    // Reads the price column of the grid as the user sees it. The prices exist only in the model,
    // so the displayed text is the place to check them.
    const auto precos = [&] {
        QStringList r;
        for (int i = 0; i < grade->model()->rowCount(); ++i) {
            r << grade->model()->index(i, 2).data().toString();
        }
        return r;
    };
    ASSERT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    // From 15: 5 % off gives 14,25, and -10 % off gives 16,50. Changing the price to 20 later
    // moves them to 19,00 and 22,00 by the same rule.
    EXPECT_EQ(precos(), (QStringList{QStringLiteral("14,25"), QStringLiteral("16,50")}));
    // Counts how often the grid's model announces a full reload. The texts alone could not show
    // that the steps were presented again in the case where the prices stay the same.
    QSignalSpy mostrou(grade->model(), &QAbstractItemModel::modelReset);
    naPagina(d, "edtpreco_venda2", QStringLiteral("20"));
    d.foca(QStringLiteral("edtdescricao"));
    // Both edits are bound to the same field, so the price typed here must also appear in the one
    // on the general tab. The profit follows as (20 - 10) / 10 = 100 % and the unit price as 20 /
    // 4 = 5.
    EXPECT_DOUBLE_EQ(ds.fieldByName("PRECO_VENDA").asFloat(), 20);
    EXPECT_DOUBLE_EQ(ds.fieldByName("PERCENTUAL_LUCRO").asFloat(), 100);
    EXPECT_DOUBLE_EQ(ds.fieldByName("PRECO_UNIDADE_CALCULO").asFloat(), 5);
    EXPECT_EQ(d.texto(QStringLiteral("edtpreco_venda")), QStringLiteral("20,00"));
    EXPECT_GE(mostrou.count(), 1);
    EXPECT_EQ(precos(), (QStringList{QStringLiteral("19,00"), QStringLiteral("22,00")}));
    // Left unchanged, the price per unit is still worked out again; the profit stays.
    ds.fieldByName("PERCENTUAL_LUCRO").setValue(db::Value(7.0));
    // With 8 units the unit price becomes 20 / 8 = 2,50. A profit of 7 does not fit cost 10 and
    // price 20, so it can only still be there if the profit was not worked out again.
    ds.fieldByName("QUANTIDADE_UNIDADE_CALCULO").setValue(db::Value(8.0));
    ui::FonteDados::avisaMudanca(ds);
    naPagina(d, "edtpreco_venda2", QStringLiteral("20"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_DOUBLE_EQ(ds.fieldByName("PERCENTUAL_LUCRO").asFloat(), 7);
    EXPECT_DOUBLE_EQ(ds.fieldByName("PRECO_UNIDADE_CALCULO").asFloat(), 2.5);
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnlimpar"));
    test::mensagens();
    // Shown only: nothing is recomputed, and the steps are shown again all the same.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("9"));
    d.foca(QStringLiteral("edtdescricao"));
    ASSERT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    // Sets the count back to zero so that the reload asserted below must come from leaving the
    // edit now and not from the earlier change.
    mostrou.clear();
    naPagina(d, "edtpreco_venda2", QStringLiteral("30"));
    d.foca(QStringLiteral("edtdescricao"));
    // Typing 30 into a product that is only shown leaves price and profit as they were, while the
    // steps are still presented anew.
    EXPECT_DOUBLE_EQ(ds.fieldByName("PRECO_VENDA").asFloat(), 15);
    EXPECT_DOUBLE_EQ(ds.fieldByName("PERCENTUAL_LUCRO").asFloat(), 50);
    EXPECT_GE(mostrou.count(), 1);
    j->reject();
}

// The price per calculation unit is never typed: entering it goes to the unit. Entering the
// quantity of calculation units by a click selects all of it, so what is typed replaces it.
TEST_F(ProdutoJanelaTest, TheCalculationUnitsPriceIsShownAndItsQuantityIsTypedOver) {
    // The stored unit price agrees with 15 / 4 = 3,75, so the value to look for after the attempt
    // to type 99 is known.
    produto(9, "VINHO", "PRECO_VENDA, QUANTIDADE_UNIDADE_CALCULO, PRECO_UNIDADE_CALCULO=15, 4, 3.75");
    produto_selecionado = 9;
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    auto& ds = dados(j.get());
    ASSERT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    naPagina(d, "edtpreco_unidade_calculo", QStringLiteral("99"));
    // The focus is passed on from the event queue and not inside the entry itself, so it only
    // arrives once the pending events have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(d.focado(), QStringLiteral("edtunidade_calculo"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_DOUBLE_EQ(ds.fieldByName("PRECO_UNIDADE_CALCULO").asFloat(), 3.75);
    EXPECT_TRUE(d.controle<QLineEdit>(QStringLiteral("edtpreco_unidade_calculo"))->isReadOnly());

    auto* quantidade = d.controle<QLineEdit>(QStringLiteral("edtquantidade_unidade_calculo"));
    pessoa::mostra_controle(quantidade);
    d.foca(QStringLiteral("edtdescricao"));
    // A click normally just places the cursor, here near the left edge. A real mouse event is
    // needed, since setting the focus by code would not show what a click selects.
    QTest::mouseClick(quantidade, Qt::LeftButton, Qt::NoModifier, QPoint(4, quantidade->height() / 2));
    QCoreApplication::processEvents();
    ASSERT_EQ(d.focado(), QStringLiteral("edtquantidade_unidade_calculo"));
    // With everything selected, the key that follows replaces the quantity. Had the cursor merely
    // been placed, the 5 would have been added to the digits of the 4 already there.
    EXPECT_EQ(quantidade->selectedText(), quantidade->text());
    d.tecla(Qt::Key_5);
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_DOUBLE_EQ(ds.fieldByName("QUANTIDADE_UNIDADE_CALCULO").asFloat(), 5);
    // The quantity left at 5 also works the unit price out again: 15 / 5 = 3.
    EXPECT_DOUBLE_EQ(ds.fieldByName("PRECO_UNIDADE_CALCULO").asFloat(), 3);
    j->reject();
}

// In every numeric edit a typed full stop is the decimal comma: "1.500" is one and a half,
// where read as text it would be fifteen hundred.
TEST_F(ProdutoJanelaTest, AFullStopTypedInANumericEditIsTheDecimalComma) {
    // Pairs an edit with the field it writes. A null field name means that only the text shown is
    // checked.
    struct Caso {
        const char* edit;
        const char* campo;
    };
    static const Caso casos[] = {
        {"edtpreco_custo", "PRECO_CUSTO"},
        {"edtcusto_medio", "CUSTO_MEDIO"},
        {"edtmarkup", "MARKUP"},
        {"edtpercentual_lucro", "PERCENTUAL_LUCRO"},
        {"edtpreco_venda", "PRECO_VENDA"},
        {"edtpreco_venda2", "PRECO_VENDA"},
        {"edtpercentual_intervalo", "PERCENTUAL_INTERVALO"},
        {"edtpreco_minimo", "PRECO_VENDA_MINIMO"},
        {"edtpreco_maximo", "PRECO_VENDA_MAXIMO"},
        {"edtpreco_promocao", "PRECO_PROMOCAO"},
        {"edtpercentual_desconto_boleto", "PERCENTUAL_DESCONTO_BOLETO"},
        {"edtestoque", "ESTOQUE"},
        {"edtquantidade_unidade_consumo", "QUANTIDADE_UNIDADE_CONSUMO"},
        {"edtestoque_empenhado", "ESTOQUE_EMPENHADO"},
        {"edfator_conversao", "FATOR_CONVERSAO"},
        {"edtestoque_minimo", "ESTOQUE_MINIMO"},
        {"edtestoque_maximo", "ESTOQUE_MAXIMO"},
        {"edtpeso_bruto", "PESO_BRUTO"},
        {"edtquantidade_unidade_calculo", "QUANTIDADE_UNIDADE_CALCULO"},
        {"edtpeso_liquido", "PESO_LIQUIDO"},
        {"edtpeso_embalagem", "PESO_EMBALAGEM"},
        {"edtvolume", "VOLUME"},
        {"edtcubagem", "CUBAGEM"},
        {"edtaliquota_icms", "ALIQUOTA_ICMS"},
        {"edtreducao_aliquota_icms_07", "REDUCAO_ALIQUOTA_ICMS_07"},
        {"edtreducao_aliquota_icms_12", "REDUCAO_ALIQUOTA_ICMS_12"},
        {"edtreducao_aliquota_icms_17", "REDUCAO_ALIQUOTA_ICMS_17"},
        {"edtaliquota_ipi", "ALIQUOTA_IPI"},
        {"edtaliquota_importacao", "ALIQUOTA_IMPORTACAO"},
        // Whole numbers: the comma shows, and the field will not take it.
        {"edtpercentual_glp", nullptr},
        {"edtpercentual_gnn", nullptr},
        {"edtpercentual_gni", nullptr},
    };
    // Opens the edits that are closed or hidden under the fixture's settings: promotion,
    // consumption unit, stock, the fuel page and markup. Without these switches the typing would
    // have no effect and the case would fail for the wrong reason.
    empresa("PERMITE_VENDER_PRECO_PROMOCAO = '2', USA_UNIDADE_CONSUMO_PRODUTO = '2', ALTERAR_ESTOQUE_PRODUTO = '2', "
            "UTILIZA_COMBUSTIVEL_PRODUTO = '2', USA_MARKUP_PRECO_VENDA = '2'");
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    auto& ds = dados(j.get());
    // The gas shares are open to the LPG code only.
    naPagina(d, "edtcodigo_anp", QStringLiteral("210203001"));
    d.foca(QStringLiteral("edtdescricao"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.edit);
        // The text already reads "1,500" while typing, before the edit is left; the value 1,5
        // reaches the field on leaving. Read as a thousands separator, the full stop would have
        // given 1500.
        naPagina(d, c.edit, QStringLiteral("1.500"));
        EXPECT_EQ(d.texto(QLatin1String(c.edit)), QStringLiteral("1,500"));
        d.foca(QStringLiteral("edtdescricao"));
        if (c.campo) {
            EXPECT_DOUBLE_EQ(ds.fieldByName(c.campo).asFloat(), 1.5);
        }
    }
    test::messages().answers.push_back(true);
    j->reject();
    test::mensagens();
}

// A new product's stock: with "01 - Permite Alterar Estoque no Cadastro do Produto" off the box
// takes nothing (it is closed and says why) and the product starts at 0; with it on, what is typed
// is what the product holds.
TEST_F(ProdutoJanelaTest, ANewProductsStockBoxTakesOnlyWhatTheProductWillHold) {
    // `ajuste` goes into the SQL as it stands, which is why the texts bring their own quotes and
    // NULL has none. `guardado` is the stock expected in the database after typing 5.
    struct Caso {
        const char* ajuste;
        bool aberta;
        const char* guardado;
    };
    static const Caso casos[] = {
        {"NULL", false, "0"},
        {"'1'", false, "0"},
        {"'2'", true, "5"},
    };
    // Counts the products saved so far. Codes are taken one after another in an empty table, so
    // the count is also the code of the product just saved.
    int codigo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ajuste);
        empresa(std::string("ALTERAR_ESTOQUE_PRODUTO = ") + c.ajuste);
        auto j = abre(QStringLiteral("frmcad_produto"));
        Driver d(j.get());
        preenche(d);
        pessoa::mostra_controle(d.achaControle(QStringLiteral("edtestoque")));
        EXPECT_EQ(d.habilitado(QStringLiteral("edtestoque")), c.aberta);
        if (!c.aberta) {
            EXPECT_TRUE(d.achaControle(QStringLiteral("edtestoque"))->toolTip().contains(
                QStringLiteral("01 - Permite Alterar Estoque no Cadastro do Produto")))
                << d.achaControle(QStringLiteral("edtestoque"))->toolTip().toStdString();
        }
        // Typed in both situations. In the closed box it must have no effect, neither on the
        // screen nor in the stored row, where the stock is 0 and not null.
        d.digita(QStringLiteral("edtestoque"), QStringLiteral("5"));
        d.foca(QStringLiteral("edtdescricao"));
        // The closed box shows nothing typed.
        EXPECT_EQ(d.texto(QStringLiteral("edtestoque")).contains(u'5'), c.aberta) << d.texto(QStringLiteral("edtestoque")).toStdString();
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        ++codigo;
        EXPECT_EQ(linhas(QStringLiteral("SELECT ESTOQUE FROM CAD_PRODUTO WHERE CADASTRO = %1").arg(codigo)),
                  QStringList{QLatin1String(c.guardado)});
        // The window goes on with a new product, and "Limpar" gives another: the same rule.
        EXPECT_EQ(d.habilitado(QStringLiteral("edtestoque")), c.aberta) << "after the save";
        // Goes through the other ways into the window, because each sets the controls anew: after
        // a save, after clearing, and after "Alterar" on a stored product. A rule applied only on
        // opening would pass the first check and fail one of these.
        d.clica(QStringLiteral("btnlimpar"));
        test::mensagens();
        EXPECT_EQ(d.habilitado(QStringLiteral("edtestoque")), c.aberta) << "after Limpar";
        // The product just stored, shown and changed with "Alterar": the same rule.
        d.digita(QStringLiteral("edtcadastro"), QString::number(codigo));
        d.foca(QStringLiteral("edtdescricao"));
        d.clica(QStringLiteral("btnalterar"));
        EXPECT_EQ(d.habilitado(QStringLiteral("edtestoque")), c.aberta) << "after Alterar";
        j->reject();
        test::mensagens();
    }
}

// The window's keys, each pressed on a named control of a stored product shown read-only.
TEST_F(ProdutoJanelaTest, TheWindowsKeysActOnTheControlTheyArePressedIn) {
    // Three codes, so that the product in the middle has a neighbour on both sides for F7 and F8.
    produto(5, "AGUA");
    produto(7, "SUCO");
    produto(9, "VINHO");
    // The substitute windows record how often they were opened and live through all the cases. A
    // count of 1 in a later check therefore also says that no other key before it opened that
    // window.
    test::TelaSubstituta preco(QStringLiteral("frmcons_produto_individual"));
    test::TelaSubstituta historico(QStringLiteral("frmcons_historico_produto"));
    test::TelaSubstituta auditoria(QStringLiteral("frmcons_historico_sistema"));
    struct Caso {
        const char* nome;
        const char* controle;
        int tecla;
        Qt::KeyboardModifiers mods;
        std::function<void(Driver&)> confere;
    };
    // The keys that move between products are judged by the code shown, which changes only if
    // another record was really loaded.
    const auto codigo = [](Driver& d) { return d.texto(QStringLiteral("edtcadastro")); };
    // The control matters as much as the key: "Down" is pressed in the code and goes to the
    // description, "Up" takes the way back, and F11 is pressed in the reference to show that it is
    // not tied to the description. F11 also hands the product's code over in the global
    // produto_historico.
    const std::vector<Caso> casos{
        {"F7 previous", "edtcadastro", Qt::Key_F7, Qt::NoModifier,
         [&](Driver& d) { EXPECT_EQ(codigo(d), QStringLiteral("5")); }},
        {"F8 next", "edtdescricao", Qt::Key_F8, Qt::NoModifier,
         [&](Driver& d) { EXPECT_EQ(codigo(d), QStringLiteral("9")); }},
        {"F2 price check", "edtdescricao", Qt::Key_F2, Qt::NoModifier,
         [&](Driver&) { EXPECT_EQ(preco.aberturas, 1); }},
        {"F11 history", "edtreferencia", Qt::Key_F11, Qt::NoModifier,
         [&](Driver&) {
             EXPECT_EQ(historico.aberturas, 1);
             EXPECT_EQ(produto_historico, 7);
         }},
        {"Ctrl+H audit", "edtdescricao", Qt::Key_H, Qt::ControlModifier,
         [&](Driver&) { EXPECT_EQ(auditoria.aberturas, 1); }},
        {"Down", "edtcadastro", Qt::Key_Down, Qt::NoModifier,
         [&](Driver& d) { EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao")); }},
        {"Up", "edtdescricao", Qt::Key_Up, Qt::NoModifier,
         [&](Driver& d) { EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro")); }},
        {"F9 opens for change", "edtdescricao", Qt::Key_F9, Qt::NoModifier,
         [&](Driver& d) {
             EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
             EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // With nothing selected the window opens on a new product; typing 7 then brings the stored
        // one read-only. Opening it by selection would start in change mode, where F9 would have
        // nothing to do.
        produto_selecionado = 0;
        auto j = abre(QStringLiteral("frmcad_produto"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
        d.foca(QStringLiteral("edtdescricao"));
        ASSERT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
        d.foca(QLatin1String(c.controle));
        d.tecla(c.tecla, c.mods);
        // Some keys act through the event queue, so the result is only there once the queue has
        // run.
        QCoreApplication::processEvents();
        c.confere(d);
        j->reject();
        test::mensagens();
    }
    // F10 saves what was typed in the field it is pressed in; Esc then closes the window.
    produto_selecionado = 7;
    // Opened by selection, the product is in change mode at once, as F10 needs.
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    ASSERT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("suco de caju"));
    // The focus is still in the description and the text has not been left. F10 has to hand it to
    // the dataset before saving, or the old name would be stored.
    d.tecla(Qt::Key_F10);
    QCoreApplication::processEvents();
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM CAD_PRODUTO WHERE CADASTRO = 7")),
              QStringList{QStringLiteral("SUCO DE CAJU")});
    test::mensagens();
    EXPECT_TRUE(j->isVisible());
    d.foca(QStringLiteral("edtdescricao"));
    d.tecla(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(j->isVisible());
}

// Typed codes with rules of their own, each typed into its field and left: a person who is not a
// supplier, a synthetic account and a tyre size without its rim are refused and cleared; a line
// fills an empty technical-data grid from its template once.
TEST_F(ProdutoJanelaTest, TypedCodesWithRulesOfTheirOwnAreCheckedAsTheFieldIsLeft) {
    empresa("UTILIZA_PNEU_PRODUTO = '2', GERA_SPED_FISCAL = '2', USA_INFO_COMPLEMENTAR_PRODUTOS = '2'");
    // TIPO_FORNECEDOR '1' is a person who is not a supplier, '2' one who is. Both exist, so the
    // refusal is about the kind and not about an unknown code.
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (3, 'CLIENTE SO', '1')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (4, 'DISTRIBUIDORA', '2')");
    executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES (1, '01.01.01.01.000', "
            "'ATIVO', 'Sintético')");
    // The analytic account differs from the synthetic one only in its last group, so what decides
    // is the TIPO column.
    executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES (1, '01.01.01.01.001', "
            "'MAQUINAS', 'Analítico')");
    executa("INSERT INTO CAD_PNEU_ARO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'ARO 13')");
    executa("INSERT INTO CAD_PNEU_ARO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'ARO 14')");
    // Each tyre size belongs to one rim: size 1 to rim 1, size 2 to rim 2. Choosing rim 1 and then
    // size 2 is the mismatch tried below.
    executa("INSERT INTO CAD_PNEU_TAMANHO (EMPRESA, CADASTRO, DESCRICAO, ARO) VALUES (1, 1, '175/70', 1)");
    executa("INSERT INTO CAD_PNEU_TAMANHO (EMPRESA, CADASTRO, DESCRICAO, ARO) VALUES (1, 2, '185/65', 2)");
    executa("INSERT INTO CAD_ESPECIFICACAO_TECNICA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'BEBIDAS')");
    // Three lines in a template, in a fixed sequence, so both the number of rows copied and their
    // order can be checked in the grid.
    for (const char* linha : {"1, 'TEOR'", "2, 'VOLUME'", "3, 'SAFRA'"}) {
        executa(std::string("INSERT INTO CAD_IT_ESPECIFICACAO_TECNICA (EMPRESA, CADASTRO, SEQ, ESPECIFICACAO_TECNICA) "
                            "VALUES (1, 1, ") + linha + ")");
    }
    // The line points at the template through its ESPECIFICACAO_TECNICA column; typing the line's
    // code is what brings the template's rows into the product.
    executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, ESPECIFICACAO_TECNICA) "
            "VALUES (1, 8, 'VINHOS', 1)");
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    auto& ds = dados(j.get());
    // Types a code and leaves the field, then runs the event queue, because some of these checks
    // move the focus or clear the field only from there.
    const auto deixa = [&](const char* nome, const QString& texto) {
        naPagina(d, nome, texto);
        d.foca(QStringLiteral("edtdescricao"));
        QCoreApplication::processEvents();
    };
    const auto valor = [&](const char* campo) { return ds.fieldByName(campo).asString(); };
    test::mensagens();

    deixa("edtfornecedor", QStringLiteral("3"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: CLIENTE SO não está configurado como Fornecedor. Verifique...")});
    // A refused code must be gone from the dataset and from the edit alike; left in either, it
    // could still be saved or be taken for accepted.
    EXPECT_TRUE(ds.fieldByName("FORNECEDOR").isNull());
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QString());
    deixa("edtfornecedor", QStringLiteral("4"));
    EXPECT_EQ(valor("FORNECEDOR"), QStringLiteral("4"));
    EXPECT_EQ(valor("NOME_FORNECEDOR"), QStringLiteral("DISTRIBUIDORA"));

    deixa("edtplano_contas_patrimonio", QStringLiteral("01.01.01.01.000"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: O Plano de Contas Selecionado é do Nível \"Sintético\".\nSomente é "
                                         "Possível Lançar Plano de Contas do Nível \"Analítico\". Verifique...")});
    EXPECT_TRUE(ds.fieldByName("PLANO_CONTAS_PATRIMONIO").isNull());
    deixa("edtplano_contas_patrimonio", QStringLiteral("01.01.01.01.001"));
    EXPECT_EQ(valor("PLANO_CONTAS_PATRIMONIO"), QStringLiteral("01.01.01.01.001"));
    EXPECT_TRUE(test::mensagens().isEmpty());

    // Typed while no rim is set. Besides the message, the focus goes to the rim, the field that
    // has to come first, and the size is not kept.
    naPagina(d, "edtpneu_tamanho", QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    QCoreApplication::processEvents();
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Informe o Aro do Pneu para selecionar o tamanho.")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtpneu_aro"));
    EXPECT_TRUE(ds.fieldByName("PNEU_TAMANHO").isNull());
    deixa("edtpneu_aro", QStringLiteral("1"));
    // Rim 1 is set by now, so the refusal has another cause and another message: size 2 exists but
    // belongs to rim 2.
    deixa("edtpneu_tamanho", QStringLiteral("2"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: O Tamanho selecionado não está cadastrado com o Aro informado. Verifique...")});
    EXPECT_TRUE(ds.fieldByName("PNEU_TAMANHO").isNull());
    deixa("edtpneu_tamanho", QStringLiteral("1"));
    EXPECT_EQ(valor("PNEU_TAMANHO"), QStringLiteral("1"));
    EXPECT_EQ(valor("DESCRICAO_PNEU_TAMANHO"), QStringLiteral("175/70"));

    auto* especificacao = d.controle<QTableView>(QStringLiteral("dbproduto_especificacao_tecnica"));
    // The grid is empty before this, which is the condition for the template to be copied. Its
    // third row must be SAFRA, the one with sequence 3.
    deixa("edtlinha_produto", QStringLiteral("8"));
    EXPECT_EQ(especificacao->model()->rowCount(), 3);
    EXPECT_EQ(especificacao->model()->index(2, 0).data().toString(), QStringLiteral("SAFRA"));
    // Going away from the line and back to it would give six rows if the template were added each
    // time. The rows already in the grid keep it from being filled again.
    deixa("edtlinha_produto", QStringLiteral("0"));
    deixa("edtlinha_produto", QStringLiteral("8"));
    EXPECT_EQ(especificacao->model()->rowCount(), 3);
    test::messages().answers.push_back(true);
    j->reject();
    test::mensagens();
}

// Entering and leaving controls of the fiscal and nutrition pages: a "0" ANP code is emptied on
// entry, the "Tipo" box shows the service tab as it is left, and of the two weight boxes at most
// one stays checked.
TEST_F(ProdutoJanelaTest, ControlsOfTheFiscalAndNutritionPagesActAsTheyAreEnteredLeftOrClicked) {
    empresa("UTILIZA_COMBUSTIVEL_PRODUTO = '2', USA_SERVICO_NOTA_FISCAL_VENDA = '2', USA_INF_NUTRICIONAL_PRODUTO = '2', "
            "USA_REFERENCIA_COMPRA_VENDA = '2', PERMITE_CAD_MESMA_REFERENCIA = '1'");
    // An ANP code of 0 is stored data and not typed, so the edit shows "0" until the user enters
    // it.
    produto(9, "GAS", "CODIGO_ANP=0");
    // Another product with a reference, for the last part of the test, where that reference is
    // typed into product 9.
    produto(20, "COM REFERENCIA", "REFERENCIA='ABC-1'");
    produto_selecionado = 9;
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    auto& ds = dados(j.get());
    ASSERT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    auto* abas = d.controle<QTabWidget>(QStringLiteral("pgproduto"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcodigo_anp")), QStringLiteral("0"));
    abas->setCurrentWidget(d.achaControle(QStringLiteral("tscombustivel")));
    d.foca(QStringLiteral("edtcodigo_anp"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcodigo_anp")), QString());

    // Asks whether the service tab is visible. The page always exists in the tab widget, so its
    // index is valid even while it is hidden.
    const auto servico = [&] { return abas->isTabVisible(abas->indexOf(d.achaControle(QStringLiteral("tsservico")))); };
    EXPECT_FALSE(servico());
    pessoa::mostra_controle(d.achaControle(QStringLiteral("cbtipo")));
    d.foca(QStringLiteral("cbtipo"));
    // Home goes to the first kind in the list and Page Down on from there to the service kind, as
    // the field's value confirms. The tab follows only when the box is left, so the focus moves
    // before it is looked at.
    d.tecla(Qt::Key_Home);
    d.tecla(Qt::Key_PageDown);
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(ds.fieldByName("TIPO").asString(), QStringLiteral("Prestação de Serviço"));
    EXPECT_TRUE(servico());
    pessoa::mostra_controle(d.achaControle(QStringLiteral("cbtipo")));
    d.foca(QStringLiteral("cbtipo"));
    // Back to the first kind, to show that the tab is also hidden again and not only opened.
    d.tecla(Qt::Key_Home);
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_FALSE(servico());

    pessoa::mostra_controle(d.achaControle(QStringLiteral("cbvenda_peso")));
    d.clica(QStringLiteral("cbvenda_peso"));
    EXPECT_EQ(ds.fieldByName("INF_NUT_VENDA_POR_PESO").asString(), QStringLiteral("2"));
    // In these boxes '2' is checked and '1' unchecked. Checking the second must write '1' into the
    // first one's field and also redraw its box, which is why both the dataset and the text shown
    // are checked.
    d.clica(QStringLiteral("cbpesado_na_venda"));
    EXPECT_EQ(ds.fieldByName("INF_NUT_PESADO_NA_VENDA").asString(), QStringLiteral("2"));
    EXPECT_EQ(ds.fieldByName("INF_NUT_VENDA_POR_PESO").asString(), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("cbvenda_peso")), QStringLiteral("1"));
    d.clica(QStringLiteral("cbvenda_peso"));
    EXPECT_EQ(ds.fieldByName("INF_NUT_PESADO_NA_VENDA").asString(), QStringLiteral("1"));
    // Unchecking changes nothing else.
    d.clica(QStringLiteral("cbvenda_peso"));
    EXPECT_EQ(ds.fieldByName("INF_NUT_PESADO_NA_VENDA").asString(), QStringLiteral("1"));
    EXPECT_EQ(ds.fieldByName("INF_NUT_VENDA_POR_PESO").asString(), QStringLiteral("1"));

    // The reference of another product, typed in a stored product being changed, offers that one.
    test::mensagens();
    test::messages().answers.push_back(true);
    // Typed in lower case while the stored reference is 'ABC-1'; it must be found all the same.
    // The product on screen has unsaved changes from the boxes above, so the window asks before it
    // leaves, and this time the answer is yes.
    d.digita(QStringLiteral("edtreferencia"), QStringLiteral("abc-1"));
    d.foca(QStringLiteral("edtdescricao"));
    QCoreApplication::processEvents();
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                     "Confirmação: O Sistema detectou que os dados do Produto foram alterados.\n\n"
                                     "Deseja realmente sair da tela e desfazer as alterações?")});
    // The product of that reference has taken the place of the one being changed.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("20"));
    j->reject();
    test::mensagens();
}

// The tabs shown, in their order, and the header's family and F12 label follow the company's
// switches read as the window is shown; the barcode tab takes its caption from the barcode kind.
TEST_F(ProdutoJanelaTest, TheTabsShownFollowTheCompanysSwitches) {
    // The list of switches with each one off. The variant with each one on is made from it by
    // replacing the quoted values, so the two can never cover different columns.
    const QString desligadas = QStringLiteral(
        "UTILIZA_COMPOSICAO_PRODUTO = '1', UTILIZA_COMBUSTIVEL_PRODUTO = '1', UTILIZA_PNEU_PRODUTO = '1', "
        "USA_GRADE_FORNECEDOR_COMPRA = '1', USA_GRADE_FORNECEDOR_PEDIDO = '1', USA_INF_NUTRICIONAL_PRODUTO = '1', "
        "UTILIZA_FAMILIA_CAD_PRODUTO = '1', GERA_SPED_FISCAL = '1', USA_INFO_COMPLEMENTAR_PRODUTOS = '1'");
    const QString ligadas = QString(desligadas).replace(QStringLiteral("'1'"), QStringLiteral("'2'"));
    const QStringList sempre{QStringLiteral(" Informações Gerais "), QStringLiteral(" Tributação ")};
    const QStringList fim{QStringLiteral(" Observação "), QStringLiteral(" Foto "),
                          QStringLiteral(" Informações da Última Compra "), QStringLiteral(" Parâmetros ")};
    // The complete list of captions, in the order of the tabs, with the barcode caption left open.
    // Some captions have a blank at either end and some have none; they are compared exactly, so
    // the blanks count.
    const auto todas = [&](const QString& barras) {
        return sempre +
               QStringList{QStringLiteral("Combustível"), QStringLiteral(" Pneus "), QStringLiteral(" SPED FISCAL "), barras,
                           QStringLiteral(" Composição do Produto "), QStringLiteral(" Grade Fornecedor "),
                           QStringLiteral(" Observação "), QStringLiteral(" Informações Nutricionais "),
                           QStringLiteral(" Foto "), QStringLiteral(" Informações da Última Compra "),
                           QStringLiteral(" Parâmetros "), QStringLiteral(" Variação do Produto "),
                           QStringLiteral(" Características Complementares "),
                           QStringLiteral(" Características Complementares 2 "),
                           QStringLiteral("Percentual de Desconto por Quantidade")};
    };
    // With everything off, seven tabs are left: general data, taxes, notes, photo, last purchase,
    // parameters and the quantity discounts. The F12 label is shown for the simple barcode and for
    // the grade, but not for serial numbers, where the same tab is captioned "Número de Série".
    const struct {
        const char* barras;  // TIPO_CODIGO_BARRAS
        bool ligadas;
        QStringList abas;
        bool f12;
    } casos[] = {
        {"Nenhum", false, sempre + fim + QStringList{QStringLiteral("Percentual de Desconto por Quantidade")}, false},
        {"Simples", true, todas(QStringLiteral("Código de Barra")), true},
        {"Grade", true, todas(QStringLiteral("Código de Barra")), true},
        {"Nº Série", true, todas(QStringLiteral("Número de Série")), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.barras);
        {
            // The barcode kind is bound as a parameter because "Nº Série" is not plain ASCII; the
            // switches are simple text and are joined into the statement.
            db::Statement st(banco(), ("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = :T, " +
                                       (c.ligadas ? ligadas : desligadas)).toStdString());
            st.param("T") = QString::fromUtf8(c.barras);
            st.execute();
        }
        // This statement did not go through empresa(), so the company dataset has to be refreshed
        // here, before the window opens and reads it.
        dm->qryempresa.refresh();
        auto j = abre(QStringLiteral("frmcad_produto"));
        Driver d(j.get());
        auto* abas = d.controle<QTabWidget>(QStringLiteral("pgproduto"));
        QStringList vistas;
        for (int i = 0; i < abas->count(); ++i) {
            // count() includes the hidden tabs, and indexes do not close up when one is hidden.
            // Filtering by visibility keeps the order of the rest.
            if (abas->isTabVisible(i)) {
                vistas << abas->tabText(i);
            }
        }
        EXPECT_EQ(vistas, c.abas);
        EXPECT_EQ(d.visivel(QStringLiteral("edtfamilia_produto")), c.ligadas);
        EXPECT_EQ(d.visivel(QStringLiteral("lblcodigo_barra")), c.f12);
        j->reject();
        test::mensagens();
    }
}

// The price fields shown follow the user's cost setting, the company's markup setting and its
// promotion settings; hidden with them go their labels.
TEST_F(ProdutoJanelaTest, ThePriceFieldsShownFollowTheUserAndCompanySettings) {
    // `vistos` lists the edits that must be visible, in the order of `campos`, since the
    // comparison is of the whole list.
    struct Caso {
        const char* nome;
        const char* custo;      // the user's CADASTRO_PRECO_CUSTO_PRODUTO
        const char* markup;     // USA_MARKUP_PRECO_VENDA
        const char* promocao;   // PERMITE_VENDER_PRECO_PROMOCAO
        bool comData;           // promotion prices with a validity
        QStringList vistos;
    };
    static const char* const campos[] = {"edtcusto_medio", "edtpreco_custo", "edtpercentual_lucro", "edtmarkup",
                                         "edtpreco_promocao", "edtdata_inicial_preco_promocao",
                                         "edtdata_final_preco_promocao"};
    // The user's setting wins over the company's: in the first row markup is on and promotions
    // have a validity, yet nothing shows, because costs are hidden and promotion is off. The two
    // dates need both promotion prices and the kind of table with a validity.
    const std::vector<Caso> casos{
        {"no costs, no promotion", "1", "2", "1", true, {}},
        {"costs without markup", "2", "1", "1", false,
         {"edtcusto_medio", "edtpreco_custo", "edtpercentual_lucro"}},
        {"costs with markup", "2", "2", "1", false,
         {"edtcusto_medio", "edtpreco_custo", "edtpercentual_lucro", "edtmarkup"}},
        {"promotion without dates", "1", "1", "2", false, {"edtpreco_promocao"}},
        {"promotion with dates", "1", "1", "2", true,
         {"edtpreco_promocao", "edtdata_inicial_preco_promocao", "edtdata_final_preco_promocao"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(std::string("UPDATE CAD_USUARIO_SISTEMA SET CADASTRO_PRECO_CUSTO_PRODUTO = '") + c.custo + "'");
        dm->qryusuario_sistema.refresh();
        // All three settings are written in every turn, with an empty text when no validity is
        // wanted, so no case inherits the one before it.
        db::Statement st(banco(), "UPDATE CAD_EMPRESA SET USA_MARKUP_PRECO_VENDA = :M, PERMITE_VENDER_PRECO_PROMOCAO = :P, "
                                  "TIPO_TABELA_PRECO_PROMOCAO = :T");
        st.param("M") = QString::fromLatin1(c.markup);
        st.param("P") = QString::fromLatin1(c.promocao);
        st.param("T") = c.comData ? QStringLiteral("Utiliza o Preço de Promoção com Data de Validade") : QStringLiteral("");
        st.execute();
        dm->qryempresa.refresh();
        auto j = abre(QStringLiteral("frmcad_produto"));
        Driver d(j.get());
        QStringList vistos;
        for (const char* n : campos) {
            const QString nome = QLatin1String(n);
            if (d.visivel(nome)) {
                vistos << nome;
            }
            // The label's name is "lbl" plus what follows the first underscore: "edtpreco_custo"
            // has "lblcusto", "edtdata_inicial_preco_promocao" has "lblinicial_preco_promocao".
            // "edtmarkup" has no underscore; indexOf() then gives -1, mid(0) keeps the whole name,
            // and the label looked for is "lbledtmarkup".
            auto* r = static_cast<forms::JanelaCadastro*>(j.get())->findChild<QWidget*>(
                QStringLiteral("lbl") + nome.mid(nome.indexOf(QLatin1Char('_')) + 1));
            // A label that cannot be found ends the test here, since the next line uses it. A
            // renamed edit shows up as this failure and not as a visibility error.
            ASSERT_NE(r, nullptr) << n;
            EXPECT_EQ(r->isVisible(), d.visivel(nome)) << n;
        }
        EXPECT_EQ(vistos, c.vistos);
        j->reject();
        test::mensagens();
    }
}

// Entering a detail grid of the window runs the product's checks first: without a description
// the grid is not entered. In a product only looked at, Delete in a grid removes nothing.
TEST_F(ProdutoJanelaTest, TheDiscountGridIsEnteredOnlyPastTheProductsChecks) {
    // Stored with one discount step, used in the second half to show that a product only looked at
    // keeps its rows.
    produto(9, "VINHO", "PRECO_VENDA=10");
    executa("INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA, PRODUTO, SEQ, QUANTIDADE, PERCENTUAL) "
            "VALUES (1, 9, 1, 12, 5)");
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    auto* grade = d.controle<QTableView>(QStringLiteral("dbproduto_preco_por_quantidade"));
    test::mensagens();
    // Brings the discount tab up and enters its grid on a new, still empty product. Entering is
    // what starts the checks, and the description is the first thing found wanting.
    pessoa::mostra_controle(grade);
    QCoreApplication::processEvents();
    EXPECT_EQ(test::mensagens(), QStringList{faltaProduto(QStringLiteral("Descrição do Produto"))});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
    // Entering must not have begun a row either: a row for a refused product would be left hanging
    // in the grid.
    EXPECT_EQ(grade->model()->rowCount(), 0);

    // Typing the code brings the stored product read-only, a state in which the checks have
    // nothing to complain about and the grid may be entered.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("9"));
    d.foca(QStringLiteral("edtdescricao"));
    ASSERT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    pessoa::mostra_controle(grade);
    QCoreApplication::processEvents();
    // Delete acts on the current row, so one has to be chosen. Without it the key would do nothing
    // anyway and the check would prove nothing.
    grade->setCurrentIndex(grade->model()->index(0, 0));
    d.tecla(Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(grade->model()->rowCount(), 1);
    j->reject();
}

// F3 in a code field opens its table's registration and leaves the field as it was; the
// related products have none.
TEST_F(ProdutoJanelaTest, F3InACodeFieldOpensItsRegistration) {
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (4, 'DISTRIBUIDORA', '2')");
    struct Caso {
        const char* edit;
        const char* tela;  // null: nothing opens
    };
    // The code field decides what opens: the unit for calculation shares the registration of the
    // ordinary units, and "edtcompre_junto", which links to other products, opens nothing.
    static const Caso casos[] = {
        {"edtsubgrupo_produto", "frmcad_subgrupo_produto"},
        {"edtunidade_calculo", "frmcad_unidade_medida_produto"},
        {"edtfornecedor", "frmcad_pessoa"},
        {"edtclassificacao_fiscal", "frmcad_classificacao_fiscal_produto"},
        {"edtcompre_junto", nullptr},
    };
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    auto& ds = dados(j.get());
    // Gives the supplier a value first, so that the check in the loop can tell a field left as it
    // was from one that was empty all along.
    naPagina(d, "edtfornecedor", QStringLiteral("4"));
    d.foca(QStringLiteral("edtdescricao"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.edit);
        pessoa::mostra_controle(d.achaControle(QLatin1String(c.edit)));
        // Runs the key press and gives back the names of the windows it opened, in order. An empty
        // list is therefore a real result and not a failure to look.
        const QStringList abertas = test::comJanelas([&] { d.tecla(Qt::Key_F3); });
        EXPECT_EQ(abertas, c.tela ? QStringList{QLatin1String(c.tela)} : QStringList());
        // The registration that was opened puts its own title into the global. Once it is closed,
        // the title must be the product window's again.
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        EXPECT_EQ(ds.fieldByName("FORNECEDOR").asString(), QStringLiteral("4"));
    }
    test::messages().answers.push_back(true);
    j->reject();
    test::mensagens();
}

// The NCM brings its burden and empties the CEST; the CEST must match the NCM; each CFOP field
// takes only its direction.
TEST_F(ProdutoJanelaTest, FiscalFieldsFollowTheirRules) {
    // The first digit of a CFOP gives its direction: the one starting with 1 is an entry, those
    // starting with 5 are exits. The third is also inactive, so that it is refused in the field
    // whose direction it does fit.
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, '1.102.00', 'COMPRA', '1')");
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, '5.102.00', 'VENDA', '1')");
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, '5.405.00', 'ST', '2')");
    struct Caso {
        const char* nome;
        const char* campo;
        QString digitado;
        const char* coluna;
        QString esperado;
        QString mensagem;
    };
    // A CEST is completed on the right and then punctuated: "03007" becomes 0300700 and is shown
    // as 03.007.00. The refused CFOPs are typed into fields where the row before has left a good
    // code, so an empty result shows that a refusal clears the field and does not bring the old
    // value back. The inactive NCM and the unrelated CEST are cleared without any message.
    const std::vector<Caso> casos{
        {"active NCM", "edtclassificacao_fiscal", QStringLiteral("2202.10.00"), "DESCRICAO_CLASSIFICACAO_FISCAL",
         QStringLiteral("AGUAS"), {}},
        {"inactive NCM", "edtclassificacao_fiscal", QStringLiteral("9999.99.99"), "CLASSIFICACAO_FISCAL", {}, {}},
        {"CEST typed as digits", "edtcest", QStringLiteral("0300700"), "CEST", QStringLiteral("03.007.00"), {}},
        {"CEST short padded", "edtcest", QStringLiteral("03007"), "CEST", QStringLiteral("03.007.00"), {}},
        {"CEST of another NCM", "edtcest", QStringLiteral("01.001.00"), "CEST", {}, {}},
        {"entry CFOP", "edtnatureza_operacao_entrada", QStringLiteral("1.102.00"), "DESCRICAO_CFOP_ENTRADA",
         QStringLiteral("COMPRA"), {}},
        {"exit CFOP in the entry", "edtnatureza_operacao_entrada", QStringLiteral("5.102.00"), "CFOP_ENTRADA", {},
         QStringLiteral("Atenção: A Natureza de Operação  5.102.00  Somente é Utilizada como CFOP de Saída. "
                        "Verifique...")},
        {"exit CFOP", "edtnatureza_operacao_saida", QStringLiteral("5.102.00"), "CFOP_SAIDA",
         QStringLiteral("5.102.00"), {}},
        {"inactive CFOP", "edtnatureza_operacao_saida", QStringLiteral("5.405.00"), "CFOP_SAIDA", {},
         QStringLiteral("Atenção: A Natureza de Operação  5.405.00  esta Inativa. Verifique...")},
    };
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    auto& ds = dados(j.get());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Begins each case with the same active NCM. It is what a CEST is checked against, and
        // since typing it empties the CEST, no case sees the one accepted before it.
        naPagina(d, "edtclassificacao_fiscal", QStringLiteral("2202.10.00"));
        d.foca(QStringLiteral("edtdescricao"));
        naPagina(d, c.campo, c.digitado);
        d.foca(QStringLiteral("edtdescricao"));
        // A cleared field must be null, but an empty text would compare equal too; both are
        // brought to an empty string here so that one expected value serves all rows.
        const QString valor = ds.fieldByName(c.coluna).isNull() ? QString() : ds.fieldByName(c.coluna).asString();
        EXPECT_EQ(valor, c.esperado);
        EXPECT_EQ(test::mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    }
    // Typing the NCM again empties a CEST that was set.
    naPagina(d, "edtcest", QStringLiteral("03.007.00"));
    // The same NCM as before is typed again, so the CEST would still match it. It is emptied all
    // the same: what counts is that the NCM was typed, not that it differs.
    naPagina(d, "edtclassificacao_fiscal", QStringLiteral("2202.10.00"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_TRUE(ds.fieldByName("CEST").isNull());
    test::messages().answers.push_back(true);
}

// A lookup left without a choice changes nothing, whatever its search text held.
TEST_F(ProdutoJanelaTest, ALookupClosedWithoutAChoiceChangesNothing) {
    // A substitute lookup that opens, gives back code 0, which means nothing was chosen, and
    // leaves a text behind in the search variable. The text is a valid NCM code, so a window that
    // trusted it instead of the choice would be caught.
    test::TelaSubstituta ncm(QStringLiteral("frmcons_classificacao_fiscal_produto"), 0, QStringLiteral("9999.99.99"));
    test::TelaSubstituta unidade(QStringLiteral("frmcons_unidade_medida_produto"), 0, QStringLiteral("UN"));
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    auto& ds = dados(j.get());
    naPagina(d, "edtclassificacao_fiscal", QStringLiteral("2202.10.00"));
    d.foca(QStringLiteral("edtdescricao"));
    pessoa::mostra_controle(d.achaControle(QStringLiteral("edtclassificacao_fiscal")));
    // F4 opens the lookup for the field that has the focus. The text it receives is the
    // description beside the code, AGUAS, and not the code itself.
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(ncm.aberturas, 1);
    EXPECT_EQ(ncm.texto_recebido, QStringLiteral("AGUAS"));
    EXPECT_EQ(ds.fieldByName("CLASSIFICACAO_FISCAL").asString(), QStringLiteral("2202.10.00"));
    // The lookup took a title and rights of its own: the registration's are back.
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    // The number of the current screen goes together with its title and its save right. All three
    // must be the product window's again, or the next save would be judged by the lookup's rights.
    EXPECT_EQ(tela_sistema_atual,
              linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmcad_produto'")).value(0).toInt());
    EXPECT_TRUE(permite_gravar_tela);
    d.foca(QStringLiteral("edtunidade"));
    // Here the field is empty and must stay null; "UN", left in the search text, would have been
    // an acceptable unit.
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(unidade.aberturas, 1);
    EXPECT_TRUE(ds.fieldByName("UNIDADE").isNull());
    test::messages().answers.push_back(true);
}

// Each lookup starts from its own search text: the description shown beside the code for some
// tables, nothing for others (the tyre rim and size among them).
TEST_F(ProdutoJanelaTest, EachLookupStartsFromItsOwnSearchText) {
    empresa("UTILIZA_PNEU_PRODUTO = '2'");
    executa("INSERT INTO CAD_PNEU_ARO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'ARO 13')");
    executa("INSERT INTO CAD_PNEU_TAMANHO (EMPRESA, CADASTRO, DESCRICAO, ARO) VALUES (1, 1, '175/70', 1)");
    executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 8, 'VINHOS')");
    // A product with each of the looked-up codes set, so that the tables expected to start with no
    // text do so although a description is there to be shown.
    produto(4, "PNEU", "PNEU_ARO, PNEU_TAMANHO, LINHA_PRODUTO=1, 1, 8");
    // The line passes its description on, while the subgroup, the rim and the size start empty.
    const struct {
        const char* edit;
        const char* consulta;
        const char* texto;
    } casos[] = {
        {"edtlinha_produto", "frmcons_linha_produto", "VINHOS"},
        {"edtsubgrupo_produto", "frmcons_subgrupo_produto", ""},
        {"edtpneu_aro", "frmcons_pneu_aro", ""},
        {"edtpneu_tamanho", "frmcons_pneu_tamanho", ""},
    };
    produto_selecionado = 4;
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.edit);
        // Made anew for each case, so its count starts at 0 and the window name is free for the
        // next one when it goes out of scope.
        test::TelaSubstituta consulta(QLatin1String(c.consulta));
        pessoa::mostra_controle(d.achaControle(QLatin1String(c.edit)));
        d.foca(QLatin1String(c.edit));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QLatin1String(c.texto));
    }
    EXPECT_EQ(test::mensagens(), QStringList());
    test::messages().answers.push_back(true);
}

// The legislation, service-list and genre names are shown on one line, as their first 150
// characters with each line break a blank: for a stored product and for a code typed alike.
TEST_F(ProdutoJanelaTest, LongNamesOfTheLinkedCodesShowTheirFirstCharactersOnOneLine) {
    empresa("GERA_SPED_FISCAL = '2'");
    // Longer than the limit and with a CR LF pair near the start, the two things the display has
    // to deal with.
    const QString longo = QStringLiteral("PRIMEIRA LINHA\r\nSEGUNDA ") + QString(200, QLatin1Char('X'));
    // The pair becomes a single blank before the cut: 23 characters up to the second blank after
    // SEGUNDA's start, then 127 times X, 150 in all. Cutting the raw text first and replacing
    // afterwards would show only 149.
    const QString mostrado = (QStringLiteral("PRIMEIRA LINHA SEGUNDA ") + QString(200, QLatin1Char('X'))).left(150);
    {
        db::Statement st(banco(), "INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO, INATIVO) "
                                  "VALUES (1, 3, :D, 'Venda', '1')");
        st.param("D") = longo;
        st.execute();
    }
    {
        db::Statement st(banco(), "INSERT INTO CAD_GENERO_ITEM_PRODUTO (CADASTRO, DESCRICAO, INATIVO) VALUES (7, :D, '1')");
        st.param("D") = longo;
        st.execute();
    }
    {
        db::Statement st(banco(), "INSERT INTO CAD_LISTA_SERVICO (CADASTRO, DESCRICAO) VALUES ('17.06', :D)");
        st.param("D") = longo;
        st.execute();
    }
    // Links the product to all three long names. The list of services has a text code, hence its
    // quotes inside the values.
    produto(4, "SERVICO", "LEGISLACAO, GENERO_ITEM_PRODUTO, LISTA_SERVICO=3, 7, '17.06'");
    const char* nomes[] = {"edtdescricao_legislacao", "edtdescricao_genero_item_produto",
                           "edtdescricao_lista_servico"};
    produto_selecionado = 4;
    auto j = abre(QStringLiteral("frmcad_produto"));
    for (const char* nome : nomes) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(Driver(j.get()).texto(QLatin1String(nome)), mostrado);
    }
    test::messages().answers.push_back(true);
    j->reject();
    test::mensagens();

    // Back to a new product, so that the names now come from the codes typed and not from the
    // stored row.
    produto_selecionado = 0;
    j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    // The descriptions are filled in by another route here, when the code is left, and must be
    // shortened in the same way.
    const struct {
        const char* edit;
        const char* codigo;
        const char* nome;
    } digitados[] = {{"edtlegislacao", "3", "edtdescricao_legislacao"},
                     {"edtgenero_item_produto", "7", "edtdescricao_genero_item_produto"}};
    for (const auto& c : digitados) {
        SCOPED_TRACE(c.edit);
        naPagina(d, c.edit, QLatin1String(c.codigo));
        d.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(d.texto(QLatin1String(c.nome)), mostrado);
    }
    EXPECT_EQ(test::mensagens(), QStringList());
    test::messages().answers.push_back(true);
}

// The copy keeps the product's registration, never its prices, stock or code.
TEST_F(ProdutoJanelaTest, DuplicatingCopiesNoPricesNorStock) {
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (3, 'FORNECEDOR', '2')");
    // Prices and stock are given values that differ from zero, so that their absence in the copy
    // means something; markup and supplier are there to be carried over.
    produto(4, "CERVEJA", "MARKUP, FORNECEDOR, PRECO_VENDA, PRECO_CUSTO, ESTOQUE=40, 3, 9.9, 5, 12");
    // A second member for the variation group, not to be copied itself. It stays out of the stored
    // products compared below.
    produto(11, "CERVEJA PRETA");
    // The source is in variation group 7: the copy joins it (and only it).
    executa("INSERT INTO CAD_IT_PRODUTO_VARIACAO (EMPRESA, CADASTRO, PRODUTO) VALUES (1, 7, 4)");
    executa("INSERT INTO CAD_IT_PRODUTO_VARIACAO (EMPRESA, CADASTRO, PRODUTO) VALUES (1, 7, 11)");
    // Its technical lines, dimensions and manual go with the copy too.
    executa("INSERT INTO CAD_IT_PRODUTO_ESPECIF_TECNICA (EMPRESA, PRODUTO, SEQ, ESPECIFICACAO_TECNICA, DESCRICAO) "
            "VALUES (1, 4, 1, 'TEOR', '5 %')");
    executa("INSERT INTO CAD_IT_PRODUTO_ESPECIF_TECNICA (EMPRESA, PRODUTO, SEQ, ESPECIFICACAO_TECNICA, DESCRICAO) "
            "VALUES (1, 4, 2, 'VOLUME', '600 ML')");
    executa("INSERT INTO CAD_IT_PRODUTO_DIMENSAO (EMPRESA, PRODUTO, SEQ, ALTURA, LARGURA, PROFUNDIDADE, "
            "TIPO_DIMENSAO, PESO) VALUES (1, 4, 1, 30.125, 8, 8, 'CAIXA', 0.65432)");
    // The folder for manuals does not exist in the fresh temporary directory, and opening a file
    // for writing would not create it.
    QDir().mkpath(QFileInfo(produtos::caminho_manual_produto(1, 4)).path());
    {
        QFile manual(produtos::caminho_manual_produto(1, 4));
        ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
        manual.write("%PDF-1.4 cerveja");
    }
    produto_selecionado = 4;
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    // Open for change: refused.
    d.tecla(Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: O registro do produto está em modo de edição, grave o produto antes "
                                         "de fazer a duplicação.")});
    // Leaves change mode without a question, as nothing was changed. The product is then shown by
    // its code, the state in which it may be duplicated.
    d.clica(QStringLiteral("btnlimpar"));
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("4"));
    d.foca(QStringLiteral("edtdescricao"));
    test::messages().answers.push_back(true);
    d.tecla(Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Confirmação: Deseja duplicar o registro selecionado?")});
    auto& ds = dados(j.get());
    // The copy shows 1, the next code of the generator: the products inserted directly as 4 and 11
    // did not move it.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), QStringLiteral("CERVEJA"));
    EXPECT_EQ(ds.fieldByName("MARKUP").asFloat(), 40);
    // The names beside the codes are not stored in the product, so they have to be looked up again
    // for the copy and not only its codes carried over.
    EXPECT_EQ(ds.fieldByName("NOME_FORNECEDOR").asString(), QStringLiteral("FORNECEDOR"));
    EXPECT_EQ(ds.fieldByName("DESCRICAO_CLASSIFICACAO_FISCAL").asString(), QStringLiteral("AGUAS"));
    // Null, and not the source's 9,9 or a zero: the copy starts without prices or stock of its
    // own.
    EXPECT_TRUE(ds.fieldByName("PRECO_VENDA").isNull());
    EXPECT_TRUE(ds.fieldByName("PRECO_CUSTO").isNull());
    EXPECT_TRUE(ds.fieldByName("ESTOQUE").isNull());
    // Until this point the copy exists only in the window. Its variation, technical lines,
    // dimensions and manual are written along with it under code 1.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, MARKUP, FORNECEDOR, COALESCE(PRECO_VENDA, 0) FROM "
                                    "CAD_PRODUTO WHERE CADASTRO <> 11 ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|CERVEJA|40|3|0"), QStringLiteral("4|CERVEJA|40|3|9.9")}));
    // Exactly one row was added to group 7, for the copy; the two members from before are still
    // there once each.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, PRODUTO FROM CAD_IT_PRODUTO_VARIACAO ORDER BY PRODUTO")),
              (QStringList{QStringLiteral("7|1"), QStringLiteral("7|4"), QStringLiteral("7|11")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, ESPECIFICACAO_TECNICA, DESCRICAO FROM "
                                    "CAD_IT_PRODUTO_ESPECIF_TECNICA ORDER BY PRODUTO, SEQ")),
              (QStringList{QStringLiteral("1|TEOR|5 %"), QStringLiteral("1|VOLUME|600 ML"), QStringLiteral("4|TEOR|5 %"),
                           QStringLiteral("4|VOLUME|600 ML")}));
    // The weight and the height have several decimals, so a copy made by way of rounded display
    // texts would show here.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, ALTURA, LARGURA, PROFUNDIDADE, TIPO_DIMENSAO, PESO FROM "
                                    "CAD_IT_PRODUTO_DIMENSAO ORDER BY PRODUTO")),
              (QStringList{QStringLiteral("1|30.125|8|8|CAIXA|0.65432"), QStringLiteral("4|30.125|8|8|CAIXA|0.65432")}));
    {
        QFile copia(produtos::caminho_manual_produto(1, 1));
        ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
        // Compared by content, since an empty file under the right name would pass a test for
        // existence.
        EXPECT_EQ(copia.readAll(), QByteArray("%PDF-1.4 cerveja"));
    }
    // A source in no group adds no variation row.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    // Removed only after the product was shown, and before it is duplicated, so the copy has to
    // look at the groups as they are at that moment.
    executa("DELETE FROM CAD_IT_PRODUTO_VARIACAO");
    test::messages().answers.push_back(true);
    d.tecla(Qt::Key_F12, Qt::ControlModifier);
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PRODUTO_VARIACAO")), QStringList{QStringLiteral("0")});
    // Products 1, 4 and 11 and the second copy. The missing variation row is thus not explained by
    // a save that failed.
    EXPECT_EQ(conta(), QStringLiteral("4"));
}

// A purchase-XML item makes a product: an unknown NCM registered, the unit written with the
// product, and with the closing switch the window saves and closes by itself.
TEST_F(ProdutoJanelaTest, APurchaseItemMakesAProductThatSavesAndCloses) {
    // The settings of an unattended import: the item's ICMS code is taken over, and the window
    // saves and closes without the user. Barcodes are on, so that the item's GTIN has a place to
    // go.
    empresa("GRAVA_ESPELHO_XML_COMPRA = '1', FECHA_CAD_PRODUTO_AUTOMATICO = '2', IMPORTAR_TRIBUTO_ICMS = '2', "
            "TIPO_CODIGO_BARRAS = 'Simples'");
    // A unit a fresh installation lacks.
    itemDaCompra("SUCO DE LARANJA 1L", "BD", "2009.12.00");
    test::messages().answers = {false, true};
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    QCoreApplication::processEvents();
    // Its ICMS rate is missing: the save stops with its message and the window closes unsaved.
    EXPECT_EQ(test::mensagens(),
              (QStringList{QStringLiteral("Atenção: Alíquota de Icms do Produto não Informado. Verifique..."),
                           QStringLiteral("Confirmação: O Sistema detectou que o Produto não foi salvo.\n\nDeseja "
                                          "realmente sair da tela e desfazer a inclusão?")}));
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(conta(), QStringLiteral("0"));
    // The NCM is registered at once, the unit only with a saved product.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO, INATIVO FROM CAD_CLASSIFICACAO_FISCAL WHERE CADASTRO = "
                                    "'2009.12.00'")),
              QStringList{QStringLiteral("SUCO DE LARANJA 1L|1")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_UNIDADE_MEDIDA_PRODUTO WHERE CADASTRO = 'BD'")),
              QStringList{QStringLiteral("0")});
    // Joined with origin 0 this gives 041, which needs no rate. The first attempt had 000, which
    // does, and nobody was there to type one.
    cst_icms_item_xml = QStringLiteral("41");
    // The GTIN of the item. It becomes the barcode row checked at the end, and because of it the
    // save has no reason to ask for a barcode.
    texto_auxiliar_produto = QStringLiteral("7891000100103");
    // The window takes the item from the same globals again, so the second attempt differs from
    // the first only in the two values just set.
    auto j2 = abre(QStringLiteral("frmcad_produto"));
    Driver d2(j2.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_FALSE(j2->isVisible());
    // The result tells the caller that a product was made, which closing by itself would not say.
    EXPECT_EQ(j2->result(), QDialog::Accepted);
    // The code is 1: the first attempt stopped at the checks, before it took a number from the
    // generator.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, TRIBUTO_ICMS, TRIBUTO_PIS, "
                                    "CLASSIFICACAO_FISCAL FROM CAD_PRODUTO")),
              QStringList{QStringLiteral("1|SUCO DE LARANJA 1L|BD|REF-77|041|01|2009.12.00")});
    // The item brings only the unit's code, so the code also serves as its description.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM CAD_UNIDADE_MEDIDA_PRODUTO WHERE CADASTRO = 'BD'")),
              QStringList{QStringLiteral("BD")});
    EXPECT_EQ(codigo_produto_encontrado, QStringLiteral("1"));
    // The barcode is tied to the product's final code and carries the item's unit, with a
    // conversion of 1.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, CODIGO_BARRA, UNIDADE, UNIDADE_CONVERSAO FROM "
                                    "CAD_IT_PRODUTO_CODIGO_BARRA")),
              QStringList{QStringLiteral("1|7891000100103|BD|1")});
}


// Tax codes of the item that are not registered are named and left blank for the user, and a
// GTIN of zeros brings no barcode row.
TEST_F(ProdutoJanelaTest, AnItemsUnknownTaxCodesAreNamedAndAZeroGtinAddsNoBarcode) {
    // The company's own PIS and COFINS for new products are emptied, so nothing can fill the two
    // fields in place of the unknown codes. Automatic closing is off, which keeps the window open
    // for inspection.
    empresa("GRAVA_ESPELHO_XML_COMPRA = '1', FECHA_CAD_PRODUTO_AUTOMATICO = '1', IMPORTAR_TRIBUTO_ICMS = '2', "
            "TIPO_CODIGO_BARRAS = 'Simples', TRIBUTO_PIS_NOVO_PRODUTO = NULL, TRIBUTO_COFINS_NOVO_PRODUTO = NULL");
    itemDaCompra("SUCO DE CAJU", "UN", "2202.10.00");
    // Makes 099, a code the ICMS table does not have. An unknown tax code is treated differently
    // from an unknown NCM, which is registered on the spot.
    cst_icms_item_xml = QStringLiteral("99");
    cst_pis_item_xml = cst_cofins_item_xml = QStringLiteral("47");  // no such situation
    // Thirteen zeros have the length of a barcode but stand for none, so length alone must not be
    // enough for a row.
    texto_auxiliar_produto = QStringLiteral("0000000000000");
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    QCoreApplication::processEvents();
    // One message for each tax, in a fixed order, and the window goes on after each: the first
    // unknown code does not keep the others from being looked at.
    EXPECT_EQ(test::mensagens(),
              (QStringList{QStringLiteral("Atenção: O Tributo de ICMS não foi encontrado. Verifique..."),
                           QStringLiteral("Atenção: O Tributo do PIS não foi encontrado. Verifique..."),
                           QStringLiteral("Atenção: O Tributo do COFINS não foi encontrado. Verifique...")}));
    EXPECT_TRUE(j->isVisible());
    auto& ds = dados(j.get());
    EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), QStringLiteral("SUCO DE CAJU"));
    for (const char* campo : {"TRIBUTO_ICMS", "TRIBUTO_PIS", "TRIBUTO_COFINS"}) {
        EXPECT_TRUE(ds.fieldByName(campo).asString().isEmpty()) << campo;
    }
    EXPECT_TRUE(produtos::lista_produto(j.get(), "CAD_IT_PRODUTO_CODIGO_BARRA")->isEmpty());
    test::messages().answers.push_back(true);
    j->reject();
    test::mensagens();
}

}  // namespace zx::produto_janela_teste

namespace zx::produto_janela_teste {

// The page position and the product sets are changed with the product's save: this company's
// products only, and nothing when the product is not saved.
TEST_F(ProdutoJanelaTest, PositionsAndSetsChangeOnlyWithTheSave) {
    executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (2, 'FILIAL')");
    // Positions 5, 6 and 8, with a gap at 7. Putting a product at 5 moves every one from there on
    // by a single place, to 6, 7 and 9, so the gap is moved along and not filled.
    produto(10, "P10", "POSICAO_PAGINA=5");
    produto(11, "P11", "POSICAO_PAGINA=6");
    produto(12, "P12", "POSICAO_PAGINA=8");
    // The same code and position in the other company, which must stay at 5 whatever happens in
    // this one.
    produto(10, "P10 FILIAL", "POSICAO_PAGINA=5", 2);
    produto(13, "NOVO LUGAR");
    executa("INSERT INTO CAD_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 1, 'KIT', '1')");
    // Product 13 is part of the set, which ties the set's state to the product's: making the
    // product inactive must make the set inactive.
    executa("INSERT INTO CAD_IT_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, SEQ, PRODUTO, QUANTIDADE) VALUES (1, 1, 1, 13, 1)");
    const auto posicoes = [this] {
        return linhas(QStringLiteral("SELECT EMPRESA, CADASTRO, POSICAO_PAGINA FROM CAD_PRODUTO WHERE CADASTRO <> 13 "
                                     "ORDER BY EMPRESA, CADASTRO"));
    };
    // Kept for comparison in both turns. The second turn still expects it before the save, so it
    // also checks that the first turn left nothing behind.
    const QStringList antes = posicoes();
    // The products moved down keep digests that hold.
    std::vector<RegistroHash> movidos;
    for (const auto& [empresa_produto, codigo] : {std::pair{1, 10}, std::pair{1, 11}, std::pair{1, 12}, std::pair{2, 10}}) {
        movidos.push_back(registro_hash(QStringLiteral("CAD_PRODUTO"), {{QStringLiteral("EMPRESA"), QString::number(empresa_produto)},
                                                                        {QStringLiteral("CADASTRO"), QString::number(codigo)}}));
    }
    // Stores valid digests for the rows inserted directly. Moving a position changes the row, and
    // a digest not written again would then no longer match.
    test::grava_digestos(banco(), movidos);
    // The unsaved turn comes first, on purpose of the order: once the positions have moved, there
    // is no untouched state left to compare with.
    for (bool grava : {false, true}) {
        SCOPED_TRACE(grava ? "saved" : "left unsaved");
        produto_selecionado = 13;
        auto j = abre(QStringLiteral("frmcad_produto"));
        Driver d(j.get());
        test::messages().answers.push_back(true);
        naPagina(d, "edtposicao_pagina_produto", QStringLiteral("5"));
        d.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(test::mensagens(),
                  QStringList{QStringLiteral("Confirmação: A posição 5 já está cadastrada no produto 10 - P10.\n"
                                             "Desejas cadastrar o produto atual na posição 5?")});
        // Marks product 13 inactive. In the window this is only a pending change; the two checks
        // after it show that neither the positions nor the set have moved yet.
        d.clica(QStringLiteral("cbinativo"));
        EXPECT_EQ(posicoes(), antes);
        EXPECT_EQ(linhas(QStringLiteral("SELECT INATIVO FROM CAD_CONJUNTO_PRODUTO")), QStringList{"1"});
        if (grava) {
            d.clica(QStringLiteral("btngravar"));
            EXPECT_EQ(test::mensagens(), QStringList());
        } else {
            test::messages().answers.push_back(true);
            j->reject();
            test::mensagens();
        }
    }
    EXPECT_EQ(posicoes(), (QStringList{"1|10|6", "1|11|7", "1|12|9", "2|10|5"}));
    // Four times "S", one for each product, the other company's included: the three that moved had
    // their digests renewed and the fourth was not touched.
    EXPECT_EQ(test::marcas_digestos(banco(), movidos), QStringList(4, QStringLiteral("S")));
    // The product itself has the position asked for and is inactive.
    EXPECT_EQ(linhas(QStringLiteral("SELECT POSICAO_PAGINA, INATIVO FROM CAD_PRODUTO WHERE CADASTRO = 13")),
              QStringList{"5|2"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT INATIVO FROM CAD_CONJUNTO_PRODUTO")), QStringList{"2"});
}

// A reference another product has, and F12's barcode, bring that product up; what was typed
// is dropped only when the user says so.
TEST_F(ProdutoJanelaTest, AReferenceOrBarcodeOfAnotherProductAsksBeforeLeaving) {
    // The reference is in use and may not be shared between products, which is what makes a
    // reference already taken lead to its owner.
    empresa("USA_REFERENCIA_COMPRA_VENDA = '2', PERMITE_CAD_MESMA_REFERENCIA = '1', TIPO_CODIGO_BARRAS = 'Simples'");
    produto(20, "COM REFERENCIA", "REFERENCIA='ABC-1'");
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, UNIDADE, UNIDADE_CONVERSAO) "
            "VALUES (1, 20, 1, '0000000012345', 'UN', 1)");
    const QString pergunta = QStringLiteral("Confirmação: O Sistema detectou que o Produto não foi salvo.\n\n"
                                            "Deseja realmente sair da tela e desfazer a inclusão?");
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("a meio"));
    d.digita(QStringLiteral("edtreferencia"), QStringLiteral("abc-1"));
    d.foca(QStringLiteral("edtdescricao"));
    QCoreApplication::processEvents();
    // No answer was queued, and the question then counts as declined: the window stays on the new
    // product with what was typed.
    EXPECT_EQ(test::mensagens(), QStringList{pergunta});
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("A MEIO"));
    test::messages().answers.push_back(true);
    // With a blank at the end this time. Neither the blank nor the case of the letters may keep
    // the reference from being found.
    d.digita(QStringLiteral("edtreferencia"), QStringLiteral("ABC-1 "));
    d.foca(QStringLiteral("edtdescricao"));
    QCoreApplication::processEvents();
    EXPECT_EQ(test::mensagens(), QStringList{pergunta});
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("20"));
    // Brought up by its reference, the product is only shown: "Alterar" is still available, unlike
    // for a product opened by selection.
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));

    // F12: a short barcode is padded to 13 digits; with changes shown, asked first.
    d.clica(QStringLiteral("btnlimpar"));
    // Something typed and not saved, so that F12 has a reason to ask before it leaves the product.
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("outro"));
    d.foca(QStringLiteral("edtunidade"));
    // The program's own one-value prompt, typed into.
    registra_telas_cadastros();
    // Works the prompt from inside while it is open. "12345" is filled up on the left with zeros
    // to 0000000012345, the barcode of product 20.
    const auto digita_codigo = [](test::Driver& p) {
        p.digita(QStringLiteral("edtprocura"), QStringLiteral("12345"));
        p.tecla(Qt::Key_Return);
    };
    // First without a queued answer: the barcode is found, the question is asked and declined, and
    // the typed description is still there. The same keys with a yes then bring up product 20.
    EXPECT_EQ(test::comJanelas([&] { d.tecla(Qt::Key_F12); }, {digita_codigo}),
              QStringList{QStringLiteral("frmConsulta")});
    EXPECT_EQ(test::mensagens(), QStringList{pergunta});
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("OUTRO"));
    test::messages().answers.push_back(true);
    EXPECT_EQ(test::comJanelas([&] { d.tecla(Qt::Key_F12); }, {digita_codigo}),
              QStringList{QStringLiteral("frmConsulta")});
    EXPECT_EQ(test::mensagens(), QStringList{pergunta});
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("20"));
}

// F12 reads the typed barcode as the rest of the program reads one: only the characters a
// barcode may hold under the company's letters switch, a scale label cut to its product part.
TEST_F(ProdutoJanelaTest, F12ReadsTheTypedBarcodeByTheCompanysBarcodeRules) {
    // Barcodes are chosen so that each way of reading the typed text leads to a different result,
    // and a wrong reading shows up as another product or as the message.
    produto(20, "QUEIJO");
    produto(21, "PRESUNTO");
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 20, 1, "
            "'0000000012345')");
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 21, 1, "
            "'0000000012AB5')");
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 21, 2, "
            "'0000000001234')");
    registra_telas_cadastros();
    const QString nada = QStringLiteral("Atenção: Código de Barra do Produto não Encontrado. Verifique...");
    // "12-3.45" loses its signs and becomes 12345, product 20. "12ab5" without letters becomes
    // 125, which nobody has, so the product shown stays. With letters allowed, "12AB5" is found as
    // it is. "2001234000105" starts with the scale's 2, and its characters 3 to 7 are 01234, found
    // once filled up to 13 digits.
    const struct {
        const char* letras;  // UTILIZA_LETRAS_CODIGO_BARRA
        const char* digitado;
        const char* achado;  // the code shown after the search
        QString mensagem;
    } casos[] = {
        {"1", "12-3.45", "20", {}},
        {"1", "12ab5", "20", nada},  // letters dropped: 125 is no barcode
        {"2", "12AB5", "21", {}},
        {"1", "2001234000105", "21", {}},  // the scale label of product part 01234
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        // A label counts as a scale label when it begins with the character set here. The
        // positions count from 1 and include both ends, so 3 to 7 is a product part of five
        // digits.
        empresa(std::string("TIPO_CODIGO_BARRAS = 'Simples', UTILIZA_BALANCA_ETIQUETA = '2', "
                            "CARACTER_BALANCA_ETIQUETA = '2', POS_INICIAL_PRODUTO_BALANCA = 3, "
                            "POS_FINAL_PRODUTO_BALANCA = 7, UTILIZA_LETRAS_CODIGO_BARRA = '") + c.letras + "'");
        produto_selecionado = 0;
        auto j = abre(QStringLiteral("frmcad_produto"));
        Driver d(j.get());
        // Starts on a stored product without changes, so no question comes between the barcode and
        // its result, and a search that finds nothing can be seen to leave 20 on the screen.
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("20"));
        d.foca(QStringLiteral("edtdescricao"));
        test::mensagens();
        EXPECT_EQ(test::comJanelas([&] { d.tecla(Qt::Key_F12); },
                                   {[&](test::Driver& p) {
                                       p.digita(QStringLiteral("edtprocura"), QString::fromLatin1(c.digitado));
                                       p.tecla(Qt::Key_Return);
                                   }}),
                  QStringList{QStringLiteral("frmConsulta")});
        EXPECT_EQ(test::mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QLatin1String(c.achado));
        j->reject();
        test::mensagens();
    }
}

// Enter jumps by the window's table, which follows the switches; a memo is left by a second
// Enter in a row, which takes its line break back.
TEST_F(ProdutoJanelaTest, EnterFollowsTheJumpTableAndLeavesMemosOnTheSecondPress) {
    struct Caso {
        const char* de;
        const char* para;
    };
    // One set of switches with the jumps that hold under it. The table is checked under two nearly
    // opposite sets, since the next control depends on which ones are open.
    struct Configuracao {
        const char* empresa;
        const char* custo;  // the user's cost setting
        std::vector<Caso> casos;
        const char* aposObservacao;  // where two Enters in the notes memo go
        QStringList perguntas;       // what was asked on the way
    };
    // The same control can lead to different places: from "edtestoque_maximo" Enter goes to the
    // purchase priority when costs are shown and to the sale price when they are hidden, and
    // "edtcodigo_anp" goes to the consumption unit only where that is in use. The exit CFOP leads
    // to the notes, or to the genre when SPED is on.
    const std::vector<Configuracao> configuracoes{
        {"UTILIZA_COMBUSTIVEL_PRODUTO = '2', USA_MARKUP_PRECO_VENDA = '1', GERA_SPED_FISCAL = '1', "
         "USA_UNIDADE_CONSUMO_PRODUTO = '1', USA_INF_NUTRICIONAL_PRODUTO = '1', TIPO_CODIGO_BARRAS = 'Nenhum', "
         "USA_SERVICO_NOTA_FISCAL_VENDA = '1'",
         "2",
         {{"edttipo_item_produto", "edtlocalizacao_produto"},
          {"edtestoque_maximo", "cbprioridade_compra"},
          {"edtpreco_custo", "edtpercentual_lucro"},
          {"edtreducao_aliquota_icms_17", "edttributo_pis"},
          {"edttributo_pis", "edttributo_cofins"},
          {"cbpis_cofins", "edtclassificacao_fiscal"},
          {"edtaliquota_ipi", "edtcest"},
          {"edtaliquota_importacao", "edtnatureza_operacao_entrada"},
          {"edtcodigo_anp", "edtaliquota_importacao"},
          {"edtnatureza_operacao_saida", "meobservacao"},
          {"edtespecificacao_tecnica", "edttributo_icms"},
          {"cbfrete_gratis", "meobservacao_site"},
          {"edtcompre_junto", "cbinativo"},
          {"edttributo_icms", "edtaliquota_icms"},
          {"cbtipo_mercadoria_manufaturada", "edttributo_icms"}},
         // The empty photo grid asks for a picture; "Não" goes on past it.
         "cbinativo",
         {QStringLiteral("Confirmação: Desejas cadastrar uma foto no Produto ?")}},
        {"UTILIZA_COMBUSTIVEL_PRODUTO = '2', USA_MARKUP_PRECO_VENDA = '2', GERA_SPED_FISCAL = '2', "
         "USA_UNIDADE_CONSUMO_PRODUTO = '2', USA_INF_NUTRICIONAL_PRODUTO = '2', TIPO_CODIGO_BARRAS = 'Simples'",
         "1",
         {{"edtestoque_maximo", "edtpreco_venda"},
          {"edtcodigo_anp", "edtunidade_consumo"},
          {"edtunidade_consumo", "edtquantidade_unidade_consumo"},
          {"edtquantidade_unidade_consumo", "edtaliquota_importacao"},
          {"edtnatureza_operacao_saida", "edtgenero_item_produto"},
          {"edtcodigo_excecao_ncm", "cbtipo_patrimonio"}},
         "edtinf_nut_quantidade_porcao",
         {}},
    };
    for (const auto& cfg : configuracoes) {
        SCOPED_TRACE(cfg.empresa);
        empresa(cfg.empresa);
        executa(std::string("UPDATE CAD_USUARIO_SISTEMA SET CADASTRO_PRECO_CUSTO_PRODUTO = '") + cfg.custo + "'");
        dm->qryusuario_sistema.refresh();
        auto j = abre(QStringLiteral("frmcad_produto"));
        Driver d(j.get());
        // The kind of item that counts as an asset. With SPED on it opens the asset controls,
        // which the last jump of the second set needs as its goal.
        dados(j.get()).fieldByName("TIPO_ITEM_PRODUTO").setValue(db::Value(8));
        for (const auto& caso : cfg.casos) {
            SCOPED_TRACE(caso.de);
            // Brings the control's page up and puts the focus in it. The assertion after it makes
            // sure of that, because Enter pressed elsewhere would test another jump.
            pessoa::mostra_controle(d.achaControle(QLatin1String(caso.de)));
            QCoreApplication::processEvents();
            ASSERT_EQ(d.focado(), QLatin1String(caso.de));
            d.tecla(Qt::Key_Return);
            EXPECT_EQ(d.focado(), QLatin1String(caso.para));
        }
        // A grid is entered only with a product its checks let through.
        preenche(d);
        naPagina(d, "meobservacao", QStringLiteral("LINHA"));
        // The cursor goes to the end of the text, so that the line break made by the first Enter
        // comes after LINHA and the second one takes back exactly that.
        d.tecla(Qt::Key_End, Qt::ControlModifier);
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.focado(), QStringLiteral("meobservacao"));
        // Empties the messages, so that a question found afterwards must come from the second
        // Enter.
        test::mensagens();
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.focado(), QLatin1String(cfg.aposObservacao));
        EXPECT_EQ(test::mensagens(), cfg.perguntas);
        // The text is as it was before the two keys: the break from the first Enter is gone and
        // the second one added none.
        EXPECT_EQ(d.controle<QPlainTextEdit>(QStringLiteral("meobservacao"))->toPlainText(), QStringLiteral("LINHA"));
        // A key between the two Enters starts the count again.
        pessoa::mostra_controle(d.achaControle(QStringLiteral("meobservacao_site")));
        // Enter, a letter and Enter again are two single presses, so the focus stays. Only the
        // Enter right after that last one makes two in a row and leaves the memo.
        d.tecla(Qt::Key_Return);
        d.tecla(Qt::Key_A);
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.focado(), QStringLiteral("meobservacao_site"));
        d.tecla(Qt::Key_Return);
        EXPECT_NE(d.focado(), QStringLiteral("meobservacao_site"));
        j->reject();
    }
}

// The last purchase's invoice, with the product's lines on it summed, and the latest sale-price
// change are shown with the product; a user who may not see purchase costs sees neither tab nor date.
TEST_F(ProdutoJanelaTest, TheLastPurchaseAndTheLatestPriceChangeComeWithTheProduct) {
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (3, 'DISTRIBUIDORA', '2')");
    // The product holds the number of its last purchase. That number, and not a search through the
    // purchases, is what leads to the invoice.
    produto(4, "CERVEJA", "NUMERO_NOTA_FISCAL_COMPRA, PRECO_CUSTO=10, 5");
    produto(6, "SODA");
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, '1102', 'COMPRA')");
    // Issue and receipt fall on different days, so the date shown, 05/03/2024, can be told to be
    // that of the receipt.
    executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, EMISSAO, RECEBIMENTO, FORNECEDOR, "
            "NATUREZA_OPERACAO, STATUS) VALUES (1, 10, 555, '2024-03-01', '2024-03-05', 3, '1102', 'Lançada')");
    // Items stay pending so that no stock trigger acts on them.
    for (const char* linha : {"1, 4, 2, 20, 1", "2, 4, 6, 36, 3", "3, 6, 1, 99, 9"}) {
        // Each text holds sequence, product, quantity, total and freight. Product 4 is on the
        // invoice twice and product 6 once, whose 99 and 9 would spoil every sum if they were
        // counted in.
        executa(std::string("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, STATUS, NATUREZA_OPERACAO, SEQ, "
                            "PRODUTO, QUANTIDADE, TOTAL, VALOR_FRETE_RATEADO) VALUES (1, 10, 'Pendente', '1102', ") + linha + ")");
    }
    // The higher sequence has the earlier date here, so the two ways of finding the latest change
    // give different answers.
    executa("INSERT INTO CAD_IT_PRODUTO_ALTERACAO_PRECO (EMPRESA, PRODUTO, SEQ, DATA) VALUES (1, 4, 2, '2024-02-10')");
    executa("INSERT INTO CAD_IT_PRODUTO_ALTERACAO_PRECO (EMPRESA, PRODUTO, SEQ, DATA) VALUES (1, 4, 1, '2024-05-01')");
    produto_selecionado = 4;
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    auto* abas = d.controle<QTabWidget>(QStringLiteral("pgproduto"));
    auto* aba = d.achaControle(QStringLiteral("tsultima_compra"));
    EXPECT_EQ(abas->tabText(abas->indexOf(aba)), QStringLiteral(" Informações da Última Compra "));
    EXPECT_TRUE(abas->isTabVisible(abas->indexOf(aba)));
    EXPECT_EQ(abas->indexOf(aba) + 1, abas->indexOf(d.achaControle(QStringLiteral("tsparametros"))));
    auto* grade = d.controle<QTableView>(QStringLiteral("dbultima_compra"));
    const auto* m = grade->model();
    ASSERT_EQ(m->rowCount(), 1);
    QStringList linha;
    // Joins each column's caption to its displayed value, so the check does not depend on the
    // order of the columns.
    for (int c = 0; c < m->columnCount(); ++c) {
        linha << m->headerData(c, Qt::Horizontal).toString() + QLatin1Char('=') +
                     m->data(m->index(0, c), Qt::DisplayRole).toString();
    }
    // Quantity and total summed; the unit value and the freight averaged by quantity.
    for (const QString& esperado :
         {QStringLiteral("Número=10"), QStringLiteral("Nº Nota Fiscal=555"), QStringLiteral("Fornecedor=3"),
          QStringLiteral("Nome do Fornecedor=DISTRIBUIDORA"), QStringLiteral("Quantidade=8,000"),
          QStringLiteral("Preço Compra=7,000"), QStringLiteral("Total=56,00"), QStringLiteral("Frete=2,500"),
          QStringLiteral("Preço Custo=5,000")}) {
        // The lines of product 4 give 2 + 6 = 8 units and 20 + 36 = 56 in all, hence 7 a unit,
        // where the plain average of 10 and 6 would be 8. The freight is (2 x 1 + 6 x 3) / 8 =
        // 2,50, not the plain 2.
        EXPECT_TRUE(linha.contains(esperado)) << esperado.toStdString() << " in " << linha.join(' ').toStdString();
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtultima_compra")), QStringLiteral("05/03/2024"));
    // The latest change is the highest sequence, not the latest date.
    EXPECT_EQ(d.texto(QStringLiteral("edtdata_alteracao_preco")), QStringLiteral("10/02/2024"));
    // Another product without a purchase shows none.
    d.foca(QStringLiteral("edtcadastro"));
    // Product 6 stands on the same invoice but has no last purchase of its own noted, so the grid
    // and the date must both be emptied when it is shown.
    d.clica(QStringLiteral("btnProximo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("6"));
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(d.texto(QStringLiteral("edtultima_compra")), QString());
    j->reject();

    // '1' takes away the right to see purchase costs. It is a different setting from the one that
    // governs the cost edits.
    executa("UPDATE CAD_USUARIO_SISTEMA SET CONSULTA_PRECO_CUSTO_PRODUTO = '1'");
    dm->qryusuario_sistema.refresh();
    j = abre(QStringLiteral("frmcad_produto"));
    Driver e(j.get());
    auto* abas2 = e.controle<QTabWidget>(QStringLiteral("pgproduto"));
    EXPECT_FALSE(abas2->isTabVisible(abas2->indexOf(e.achaControle(QStringLiteral("tsultima_compra")))));
    EXPECT_FALSE(e.visivel(QStringLiteral("edtultima_compra")));
    // The data must not be loaded either: a hidden tab with a filled grid would still hold the
    // costs.
    EXPECT_EQ(e.controle<QTableView>(QStringLiteral("dbultima_compra"))->model()->rowCount(), 0);
}

// Sale and promotion prices show as many decimals as the company's setting says; the other
// prices keep theirs.
TEST_F(ProdutoJanelaTest, SalePricesShowTheCompanysDecimals) {
    empresa("PERMITE_VENDER_PRECO_PROMOCAO = '2'");
    // More decimals than any of the settings shows, so each setting has to round. The minimum
    // price is there as one that must not follow the setting.
    produto(4, "CERVEJA", "PRECO_VENDA, PRECO_PROMOCAO, PRECO_VENDA_MINIMO=1234.56789, 8.5, 7.123456");
    // 1234,56789 becomes 1.234,57 with two places, 1.234,5679 with four and 1.234,567890 with six.
    // "9" is not among the settings known, and two places are shown then.
    const struct {
        const char* casas;
        const char* venda;
        const char* promocao;
    } casos[] = {{"2", "1.234,57", "8,50"}, {"4", "1.234,5679", "8,5000"}, {"6", "1.234,567890", "8,500000"},
                 {"9", "1.234,57", "8,50"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.casas);
        empresa(std::string("QTDE_CASA_DECIMAL_PRECO_VENDA = '") + c.casas + "'");
        produto_selecionado = 4;
        auto j = abre(QStringLiteral("frmcad_produto"));
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtpreco_venda")), QLatin1String(c.venda));
        EXPECT_EQ(d.texto(QStringLiteral("edtpreco_promocao")), QLatin1String(c.promocao));
        EXPECT_EQ(d.texto(QStringLiteral("edtpreco_minimo")), QStringLiteral("7,12"));
        j->reject();
    }
}

// A stored sale price with more decimals than its edits show (the company shows two): the cost,
// the profit and both sale-price edits entered and left as they were recompute nothing but the
// price per calculation unit, and the save writes the prices as stored.
TEST_F(ProdutoJanelaTest, PriceEditsLeftAsTheyWereKeepTheStoredPrices) {
    empresa("QTDE_CASA_DECIMAL_PRECO_VENDA = '2'");
    // A profit of 70 does not fit these prices: from 1,235 to 2,125 it would be about 72. If it is
    // still 70 at the end, nothing has worked it out again.
    produto(4, "CERVEJA", "PRECO_CUSTO, PRECO_VENDA, PERCENTUAL_LUCRO, QUANTIDADE_UNIDADE_CALCULO=1.235, 2.125, 70, 2");
    produto_selecionado = 4;
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    for (const char* nome : {"edtpreco_custo", "edtpercentual_lucro", "edtpreco_venda", "edtpreco_venda2"}) {
        SCOPED_TRACE(nome);
        pessoa::mostra_controle(d.achaControle(QLatin1String(nome)));
        // Enters the edit and leaves it without a key. The edit shows two places of 2,125, and
        // comparing that rounded text with the stored value would look like a change.
        d.foca(QLatin1String(nome));
        d.foca(QStringLiteral("edtpeso_bruto"));
        EXPECT_DOUBLE_EQ(dados(j.get()).fieldByName("PERCENTUAL_LUCRO").asFloat(), 70);
    }
    test::mensagens();
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // Cost and sale price still have their three decimals. The unit price alone is new: 2,125 / 2
    // = 1,0625, stored as 1,06.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRECO_CUSTO, PRECO_VENDA, PERCENTUAL_LUCRO, PRECO_UNIDADE_CALCULO FROM "
                                    "CAD_PRODUTO WHERE CADASTRO = 4")),
              QStringList{QStringLiteral("1.235|2.125|70|1.06")});
}

// A structure code brings the path of the first structure at or after it; the code stays as typed.
TEST_F(ProdutoJanelaTest, AStructureCodeBringsThePathOfTheFirstStructureAtOrAfterIt) {
    // Completes a code to the full width of the mask: the groups given replace the start and the
    // rest stays as blanks between the dots, so "001.002" keeps the mask from its third
    // dot-separated group on. The groups must follow the mask's widths and may not be longer than
    // it.
    const auto estrutura = [](const std::string& grupos) {
        const std::string vazio = "   .   .   .    .     .      ";
        return grupos + vazio.substr(grupos.size());
    };
    // One main branch three levels deep and a second one with a single level, with numbers left
    // free between them for the codes that do not exist.
    for (const auto& [grupos, descricao] : {std::pair{"001", "ALIMENTOS"}, std::pair{"001.002", "BEBIDAS"},
                                            std::pair{"001.002.003", "REFRIGERANTES"}, std::pair{"002", "LIMPEZA"}}) {
        executa("INSERT INTO CAD_ESTRUTURA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, '" +
                estrutura(grupos) + "', '" + descricao + "', '1')");
    }
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    auto& ds = dados(j.get());
    // 001.002.001 does not exist, and the next in order is 001.002.003, whose path is shown. In
    // the same way 001.001 leads to 001.002, one level less. Nothing comes after 009, so its path
    // is empty.
    const struct {
        const char* digitado;
        const char* caminho;
    } casos[] = {{"001.002.003", "ALIMENTOS - BEBIDAS - REFRIGERANTES"},
                 {"001.002.001", "ALIMENTOS - BEBIDAS - REFRIGERANTES"},
                 {"001", "ALIMENTOS"},
                 {"001.001", "ALIMENTOS - BEBIDAS"},
                 {"009", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        naPagina(d, "edtestrutura_produto", QString::fromStdString(estrutura(c.digitado)));
        d.foca(QStringLiteral("edtdescricao"));
        // The typed code is kept even where the path belongs to another structure; only the
        // description beside it comes from the one found.
        EXPECT_EQ(ds.fieldByName("ESTRUTURA_PRODUTO").asString(), QString::fromStdString(estrutura(c.digitado)));
        EXPECT_EQ(ds.fieldByName("DESCRICAO_ESTRUTURA").asString(), QLatin1String(c.caminho));
    }
}

// A purchase item's "Novo" with the lookup first: a product chosen opens for change with the
// item's information; no choice closes the window; a user who may not save is told so.
TEST_F(ProdutoJanelaTest, APurchaseItemLooksUpFirstWhenAskedTo) {
    // Automatic closing is off so that the chosen product stays open, and the item's ICMS is not
    // taken over.
    empresa("GRAVA_ESPELHO_XML_COMPRA = '1', FECHA_CAD_PRODUTO_AUTOMATICO = '1', IMPORTAR_TRIBUTO_ICMS = '1'");
    // This product already has a reference, PIS and COFINS of its own, which the purchase item
    // also brings. Its technical description is the part left for the item to fill.
    produto(4, "SUCO DE UVA", "REFERENCIA, TRIBUTO_PIS, TRIBUTO_COFINS='REF-1', '01', '01'");
    itemDaCompra("SUCO UVA 1L", "UN", "2202.10.00");
    texto_configuracao_produto = QStringLiteral("LOTE 5");
    // Starts at 0 so that the 4 found afterwards is known to have been put there by the choice.
    produto_relacionado_item_xml = 0;
    novo_registro_consulta = false;
    // The window opened on the item, its lookup answering `escolhido`.
    const auto abreComConsulta = [this](int escolhido) {
        test::TelaSubstituta consulta(QStringLiteral("frmcons_produto"), escolhido);
        // Makes the window begin with the lookup. The window puts it back to false once it has
        // used it, so it is set before every opening.
        mostra_botao_novo_consulta = true;
        auto j = abre(QStringLiteral("frmcad_produto"));
        Driver mostra(j.get());
        QCoreApplication::processEvents();
        EXPECT_EQ(consulta.aberturas, 1);
        // The substitute lookup goes away here; the window has already used its answer and no
        // longer needs it.
        return j;
    };
    {
        auto j = abreComConsulta(4);
        Driver d(j.get());
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("4"));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
        EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
        auto& ds = dados(j.get());
        // The product keeps what it has; the item fills the rest.
        EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), QStringLiteral("SUCO DE UVA"));
        // Taken from texto_configuracao_produto, since the product had nothing in this field. The
        // description, which it did have, is not replaced by the item's.
        EXPECT_EQ(ds.fieldByName("ESPECIFICACAO_TECNICA").asString(), QStringLiteral("LOTE 5"));
        // Tells the purchase screen which product the item was linked to.
        EXPECT_EQ(produto_relacionado_item_xml, 4);
        EXPECT_FALSE(mostra_botao_novo_consulta);
        test::messages().answers = {true};
        j->reject();
    }
    // With 0 the lookup was left without a choice, and there is then no product to work on, so the
    // window closes by itself.
    EXPECT_FALSE(abreComConsulta(0)->isVisible());
    test::mensagens();
    {
        // The right to open the window stays and the right to save is taken away. The product may
        // be looked up, but not opened for change.
        direitos(QStringLiteral("frmcad_produto"), true, false, false);
        auto j = abreComConsulta(4);
        Driver d(j.get());
        EXPECT_EQ(test::mensagens(),
                  QStringList{QStringLiteral("Atenção: Usuário ") + login_usuario +
                              QStringLiteral(" não tem Permissão para Cadastrar o Produto\nVerifique com o "
                                             "Administrador do Sistema da sua Empresa")});
        EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
        // The item's information must not show up in a product the user cannot save.
        EXPECT_EQ(dados(j.get()).fieldByName("ESPECIFICACAO_TECNICA").asString(), QString());
    }
    // TearDown() does not reset this global, so the test does it, lest a later window open with a
    // lookup.
    mostra_botao_novo_consulta = false;
}

}  // namespace zx::produto_janela_teste
