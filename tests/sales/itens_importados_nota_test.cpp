// The invoice window's side of the importers: F12 through the kind dialog and the sales-order
// importer into lines; the gross price of a discounted row; order links, size and colour; the
// header taken from the first order; purchase invoices, coupons and service orders from rows the
// test writes (their importers are other windows').
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "sales/fixture_nota_venda.h"
#include "sales/importacao_nota.h"
#include "sales/itens_importados_nota.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include <memory>

namespace zx::test {
namespace itens_importados_nota {

using Grade = Tfrmmov_nota_fiscal_venda;

// Drives a real invoice window against rows seeded in the database. abre() must come first: it
// builds j and d, which the accessors and f12() dereference. From there lines arrive by one of two
// routes: f12() plays the dialogs as a user would, while entrega() fills the globals an importer
// leaves behind and the test then calls the importa_itens function itself. Both routes end in the
// datasets held by the window, which nota() and produtos() expose for checking.
class ItensImportadosTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        registra_telas_importacao_nota();
        // The pause is a global, so zero holds for the whole test and TearDown puts back 1000 for
        // whatever runs next.
        pausa_final_barra_progresso = 0;
        // An importer's answer travels through these globals. They are emptied here as well as in
        // TearDown, so a test starts without rows or coupons handed over by an earlier one.
        numero_documento = 0;
        texto_retorno.clear();
        cds_importacao.reset();
        cupons_importados.clear();
        // The order of these statements matters. The UPDATE of CAD_PRODUTO has no WHERE and marks
        // every product present as 'Produto'; service 5 is inserted after it and so keeps
        // 'Prestação de Serviço'. Likewise nature 5929 is inserted after the blanket update of the
        // natures. Cities 10 and 12 differ so that a test can tell the customer's own address from
        // the one an order carries.
        const char* sql[] = {
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', 1058)",
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (12, 'SANTOS', 'SP', 1058)",
            "UPDATE CAD_NATUREZA_OPERACAO SET DESCRICAO = 'VENDA', TIPO = 'Saída', DEVOLUCAO = '1'",
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, DEVOLUCAO, MOVIMENTA_ESTOQUE, "
            "TRIBUTO_ICMS, INCIDE_ICMS, INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA, GERA_PARTILHA_ICMS, "
            "USA_NOTA_FISCAL_REFERENCIADA, USA_PRECO_CUSTO_PRODUTO, GERA_CREDITO_DEBITO_COFINS) VALUES "
            "(1, '5929', 'VENDA COM CUPOM', 'Saída', '1', '2', '000', '2', '1', '1', '1', '1', '1', '1')",
            "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('2D', 'CUPOM FISCAL', '1')",
            "UPDATE CAD_PRODUTO SET TIPO = 'Produto', UNIDADE = 'UN', PRECO_CUSTO = 5",
            "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, TAMANHO, COR) "
            "VALUES (1, 1, 1, '7890000000017', 'M', 'AZUL')",
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
            "TIPO, UNIDADE) VALUES (1, 5, '1', '1', 'INSTALACAO', 'Prestação de Serviço', 'HR')",
            "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 4, 'PROTESTAR', '1')",
        };
        for (const char* s : sql) {
            executaTexto(s);
        }
        pessoa(40, "NOME, TIPO_VENDEDOR", "'VENDEDOR PADRAO', '2'");
        // CFOP_ECF_ORDEM_SERVICO names the nature that a service order already covered by a coupon
        // must switch to; OrdemDeServicoComCupomTrocaANaturezaEReferenciaOCupom relies on it.
        // Person 40, the default seller, is created just before.
        empresa("UTILIZA_NFE = '1', QTDE_CASA_DECIMAL_PRECO_VENDA = '4', CFOP_ECF_ORDEM_SERVICO = '5929', "
                "VENDEDOR_PADRAO_NFE = 40");
        // The customer's own address is RUA UM in city 10. An invoice still showing it after an
        // import did not take the address from the order.
        pessoa(20, "NOME, TIPO_CLIENTE, CNPJ_CPF, ENDERECO, NUMERO_ENDERECO, BAIRRO, CIDADE, PAIS, IE_RG",
               "'CLIENTE COMPLETO', '2', '529.982.247-25', 'RUA UM', '10', 'CENTRO', 10, 1058, 'ISENTO'");
        // The orders below refer to carriers 16, 17 and 18 by code only; the tests also expect
        // their names, which the orders do not hold.
        transportadoras();
        // Order 301: a 10 % row of 90.00 for 3 units (price 33.3333 before discount) with size
        // and colour, a carrier and an address of its own; order 302 of the same customer.
        executaTexto("INSERT INTO MOV_PEDIDO_VENDA (DAV_IMPRESSO, EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, CLIENTE, STATUS, EMISSAO, VALOR_FRETE, VALOR_DESPESA, "
                     "VALOR_DESCONTO, TABELA_PRECO_VENDA, TRANSPORTADORA, TRANSP_REDESPACHO, INSTRUCAO_COBRANCA, "
                     "DATA_IMPORTACAO, ENDERECO_CLIENTE, NUMERO_ENDERECO_CLIENTE, COMPLEMENTO_CLIENTE, BAIRRO_CLIENTE, "
                     "CEP_CLIENTE, CIDADE_CLIENTE, NOME_CIDADE_CLIENTE, ESTADO_CLIENTE, FONE_01_CLIENTE) VALUES "
                     "('1', 'X', 1, 301, 20, 'Pendente', '2026-12-01', 0, 7.5, 2.25, NULL, 16, 17, 4, '2026-12-01', 'AV DO PORTO', "
                     "'99', 'LOJA 2', 'CAIS', '11000000', 12, 'SANTOS', 'SP', '1333334444')");
        // The freight of order 301 sits on this line (1.5) while its header has 0, so the freight
        // expected on the invoice can only come from the line. Size and colour are not stored here
        // either: the bar code leads to them through CAD_IT_PRODUTO_CODIGO_BARRA.
        executaTexto("INSERT INTO MOV_IT_PEDIDO_VENDA (DATA_INCLUSAO, EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, QUANTIDADE, "
                     "QUANTIDADE_FATURADA, VALOR_ORIGINAL, VALOR, PERCENTUAL_DESCONTO, TOTAL, ITEM_CANCELADO, VALOR_FRETE) "
                     "VALUES ('2026-12-01', 1, 301, 1, 1, '7890000000017', 3, 0, 33.3333, 30, 10, 90, 'Não', 1.5)");
        // Unlike 301, this order has no import date and no address, and names another carrier. Its
        // expense of 1 and discount of 1 are there to be added to the 7.5 and 2.25 of order 301.
        executaTexto("INSERT INTO MOV_PEDIDO_VENDA (DAV_IMPRESSO, EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, CLIENTE, STATUS, EMISSAO, VALOR_DESPESA, VALOR_DESCONTO, "
                     "TRANSPORTADORA) VALUES ('1', 'X', 1, 302, 20, 'Aprovado', '2026-12-02', 1, 1, 18)");
        // VALOR and TOTAL are left out, so this line has only its original price, quantity and
        // discount to go by. Its SEQ is 1, the same as in order 301, which makes the renumbering
        // on the invoice visible.
        executaTexto("INSERT INTO MOV_IT_PEDIDO_VENDA (DATA_INCLUSAO, EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, QUANTIDADE_FATURADA, "
                     "VALOR_ORIGINAL, PERCENTUAL_DESCONTO, ITEM_CANCELADO) VALUES ('2026-12-01', 1, 302, 1, 2, 2, 0, 10, 0, 'Não')");
    }
    // The driver goes before the window because it was built on a raw pointer to it. The base
    // class is torn down last, after the window and the shared rows have been let go.
    void TearDown() override {
        d.reset();
        j.reset();
        cds_importacao.reset();
        cupons_importados.clear();
        pausa_final_barra_progresso = 1000;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    // A new NF-e for customer 20 under nature 5102, typed as the user does.
    Driver& abre() {
        // Model and series are globals and are set before the window is constructed, so they are
        // in place for anything it reads while being built or shown.
        modelo_documento_fiscal = QStringLiteral("NFe");
        serie_documento = QStringLiteral("1");
        j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
        d = std::make_unique<Driver>(j.get());
        j->show();
        QApplication::setActiveWindow(j.get());
        // Typing alone does not finish an entry: the focus is moved to another field so that the
        // edit is left, as when a user tabs on. comJanelas surrounds the customer entry so that a
        // window opened by it is dealt with instead of blocking the test.
        comJanelas([&] {
            d->digita(QStringLiteral("edtcliente"), QStringLiteral("20"));
            d->foca(QStringLiteral("edtnome_contato"));
        });
        d->digita(QStringLiteral("edtnatureza_operacao_01"), QStringLiteral("5102"));
        d->foca(QStringLiteral("edtnome_contato"));
        // Reading the messages also empties the list. Whatever the opening produced is dropped
        // here, so a later mensagens() holds only what the test itself caused.
        mensagens();
        return *d;
    }
    // The reference belongs to the window currently in j. It must be fetched again after another
    // abre(), which replaces that window and its datasets.
    db::ClientDataSet& nota() { return j->nota().cdsnota_fiscal_venda; }
    db::ClientDataSet& produtos() { return j->nota().cdsit_nota_venda_produto; }
    QString campo(const char* c) { return nota().fieldByName(c).asString(); }
    // F12: the kind dialog answered with `tipo`, then the importer's script.
    QStringList f12(const char* tipo, std::function<void(Driver&)> importador = {}) {
        // Scripts are matched to windows in the order they open: the first answers the kind dialog
        // by ticking the radio button named in `tipo`, the second, if given, works the importer
        // that follows. The returned list names the windows that opened, in order.
        std::vector<std::function<void(Driver&)>> roteiros{[tipo](Driver& t) {
            t.controle<QRadioButton>(QString::fromLatin1(tipo))->setChecked(true);
            t.clica(QStringLiteral("btnselecionar"));
        }};
        if (importador) {
            roteiros.push_back(std::move(importador));
        }
        QStringList r = comJanelas([&] { d->tecla(Qt::Key_F12); }, roteiros);
        // The dialogs took the activation with them. The invoice window is made active again so
        // that keys and focus checks after this call refer to it.
        QApplication::setActiveWindow(j.get());
        return r;
    }
    // Builds a script to be run later by f12(); the numbers are captured by value so the script
    // does not depend on the caller's list. Each order is filtered on its own and the selection is
    // confirmed once at the end, so several numbers become a single import.
    static std::function<void(Driver&)> pedidos(const QStringList& numeros) {
        return [numeros](Driver& t) {
            for (const QString& n : numeros) {
                t.controle<QLineEdit>(QStringLiteral("edtnumero_pedido"))->setText(n);
                t.clica(QStringLiteral("btnfiltrar_pedido"));
            }
            t.clica(QStringLiteral("btnselecionar"));
        };
    }
    // Rows handed over as an importer of another kind would (the family's columns plus `extra`).
    void entrega(const std::vector<std::vector<std::pair<const char*, db::Value>>>& linhas,
                 const std::vector<db::FieldDef>& extra = {}) {
        // The columns must all be defined before createDataSet(), and `extra` is added to the
        // common ones for that reason. A column that a row does not mention stays unset, which
        // lets a test show what the import derives by itself, such as a price from total and
        // quantity.
        auto ds = std::make_shared<db::ClientDataSet>();
        for (const char* c : {"NUMERO", "SEQ", "PRODUTO", "TABELA_PRECO_VENDA"}) {
            ds->addFieldDef(JanelaImportacaoNota::coluna(c, db::ColumnInfo::Type::Integer));
        }
        for (const char* c : {"QUANTIDADE", "VALOR", "VALOR_ORIGINAL", "PERCENTUAL_DESCONTO", "TOTAL", "ALIQUOTA_ICMS",
                              "ALIQUOTA_IPI", "QUANTIDADE_A_FATURAR"}) {
            ds->addFieldDef(JanelaImportacaoNota::coluna(c, db::ColumnInfo::Type::Float));
        }
        for (const char* c : {"CODIGO_BARRA", "DESCRICAO_PRODUTO", "REFERENCIA_PRODUTO", "UNIDADE_PRODUTO", "TRIBUTO_ICMS",
                              "TIPO_PRODUTO", "DESCRICAO_TABELA_PRECO_VENDA", "REGISTRO_SELECIONADO",
                              "CLASSIFICACAO_FISCAL", "CODIGO_ANP", "OBSERVACAO", "CAIXA", "COMPLEMENTO"}) {
            ds->addFieldDef(JanelaImportacaoNota::coluna(c, db::ColumnInfo::Type::String, 120));
        }
        ds->addFieldDef(JanelaImportacaoNota::coluna("ANO", db::ColumnInfo::Type::Integer));
        for (const auto& f : extra) {
            ds->addFieldDef(f);
        }
        ds->createDataSet();
        for (const auto& l : linhas) {
            ds->append();
            for (const auto& [c, v] : l) {
                ds->fieldByName(c).setValue(v);
            }
            ds->post();
        }
        // Appending leaves the cursor on the last row, so it is moved back before the dataset is
        // shared through the global. The rows and the "Sim" answer go together, as the result of
        // an importer that was confirmed.
        ds->first();
        cds_importacao = ds;
        texto_retorno = QStringLiteral("Sim");
    }

    // Members are destroyed in reverse order of declaration, so keeping d after j means the driver
    // is released before its window even without the explicit resets.
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> j;
    std::unique_ptr<Driver> d;
};

TEST_F(ItensImportadosTest, F12SoNaNotaEmEdicaoEPerguntaQuandoJaHaItens) {
    abre();
    // With this flag off, F12 must open no window at all. It is a global, so it is switched back
    // on before the rest of the test, which needs the key to work.
    permite_gravar_tela = false;
    EXPECT_EQ(comJanelas([&] { d->tecla(Qt::Key_F12); }), QStringList());
    permite_gravar_tela = true;
    // Left without a kind: nothing more.
    EXPECT_EQ(comJanelas([&] { d->tecla(Qt::Key_F12); }), QStringList{QStringLiteral("frmmov_nota_fiscal_venda_importacao")});
    EXPECT_EQ(produtos().recordCount(), 0);
    // A first import, then F12 again asks; "Não" puts the focus on the customer.
    f12("rbpedido_venda", pedidos({QStringLiteral("302")}));
    // ASSERT stops the test here if the import brought nothing, since the question checked further
    // down depends on a line being present.
    ASSERT_EQ(produtos().recordCount(), 1);
    // An order typed in here (no import date) leaves the customer's address; its carrier comes.
    EXPECT_EQ(campo("ENDERECO_CLIENTE"), QStringLiteral("RUA UM"));
    // Order 302 stores only code 18, so the name has to be looked up by the import. Joining both
    // with a bar checks them as one value.
    EXPECT_EQ(campo("TRANSPORTADORA") + QLatin1Char('|') + campo("NOME_TRANSPORTADORA"), QStringLiteral("18|DOIS CAMINHOES"));
    mensagens();
    messages().answers = {false};
    // The window list stays empty because the question is a message, not a window: it is collected
    // by mensagens() and answered from `answers`, where false stands for "Não".
    EXPECT_EQ(comJanelas([&] { d->tecla(Qt::Key_F12); }), QStringList());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Confirmação: Já Existem Produtos Lançados na Nota Fiscal. Desejas Adicionar mais Produtos ?")});
    EXPECT_EQ(d->focado(), QStringLiteral("edtcliente"));
    EXPECT_EQ(produtos().recordCount(), 1);
}

TEST_F(ItensImportadosTest, PedidosViramLinhasComPrecoBrutoEOCabecalhoDoPrimeiroPedido) {
    abre();
    // Typed before the import so that the test shows the order reference being added after
    // existing text, on a new line, and not written over it.
    nota().fieldByName("OBSERVACAO_EXTRA").setAsString(QStringLiteral("ENTREGA RAPIDA"));
    const QStringList abertas = f12("rbpedido_venda", pedidos({QStringLiteral("301")}));
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmmov_nota_fiscal_venda_importacao"),
                                    QStringLiteral("frmmov_nota_fiscal_venda_importacao_pedido_venda")}));
    EXPECT_EQ(mensagens(), QStringList());
    ASSERT_EQ(produtos().recordCount(), 1);
    produtos().first();
    const auto v = [&](const char* c) { return produtos().fieldByName(c).asFloat(); };
    const auto s = [&](const char* c) { return produtos().fieldByName(c).asString(); };
    // 90.00 / 0.9 / 3, ten decimals; the post gives the total back.
    EXPECT_DOUBLE_EQ(v("VALOR"), 33.3333333333);
    EXPECT_DOUBLE_EQ(v("QUANTIDADE"), 3);
    EXPECT_DOUBLE_EQ(v("PERCENTUAL_DESCONTO"), 10);
    // Checks the rounding: 3 × 33.3333333333 is 99.9999999999, and less 10 % that is
    // 89.99999999991. The comparison tolerates only a few units in the last place, so the posted
    // total must have been rounded to exactly 90.00.
    EXPECT_DOUBLE_EQ(v("TOTAL"), 90.00);
    EXPECT_EQ(s("NUMERO_PEDIDO_IMPORTADO"), QStringLiteral("301"));
    EXPECT_EQ(s("SEQ_PEDIDO_IMPORTADO"), QStringLiteral("1"));
    EXPECT_EQ(s("TAMANHO"), QStringLiteral("M"));
    EXPECT_EQ(s("COR"), QStringLiteral("AZUL"));
    // The nature is not part of the order; it is the one typed into the invoice header by abre().
    EXPECT_EQ(s("NATUREZA_OPERACAO"), QStringLiteral("5102"));
    EXPECT_EQ(s("SEQ"), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(v("ALIQUOTA_ICMS"), 18);
    // The header: reference, amounts, billing instruction, carriers and the order's own address.
    EXPECT_EQ(campo("OBSERVACAO_EXTRA"), QStringLiteral("ENTREGA RAPIDA\rREF.PEDIDO DE VENDA N  301"));
    EXPECT_DOUBLE_EQ(nota().fieldByName("VALOR_DESPESA").asFloat(), 7.5);
    EXPECT_DOUBLE_EQ(nota().fieldByName("VALOR_DESCONTO").asFloat(), 2.25);
    EXPECT_DOUBLE_EQ(nota().fieldByName("VALOR_FRETE").asFloat(), 1.5);
    EXPECT_EQ(campo("INSTRUCAO_COBRANCA"), QStringLiteral("4"));
    EXPECT_EQ(campo("TRANSPORTADORA") + QLatin1Char('|') + campo("NOME_TRANSPORTADORA"), QStringLiteral("16|RAPIDO SUL"));
    EXPECT_EQ(campo("TRANSP_REDESPACHO") + QLatin1Char('|') + campo("NOME_TRANSP_REDESPACHO"),
              QStringLiteral("17|LEVA E TRAZ"));
    EXPECT_EQ(campo("ENDERECO_CLIENTE") + QLatin1Char('|') + campo("COMPLEMENTO") + QLatin1Char('|') +
                  campo("NOME_CIDADE_CLIENTE") + QLatin1Char('|') + campo("PAIS_CLIENTE") + QLatin1Char('|') +
                  campo("NOME_PAIS_CLIENTE"),
              QStringLiteral("AV DO PORTO|LOJA 2|SANTOS|1058|BRASIL"));
    // Nothing stored yet.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_PRODUTO")), QStringList{QStringLiteral("0")});
}

TEST_F(ItensImportadosTest, DoisPedidosSomamValoresMasOCabecalhoEDoPrimeiro) {
    abre();
    f12("rbpedido_venda", [](Driver& t) {
        // click() emits the clicked signal as a user's press does, which setChecked() would not.
        // The period from 1 to 31 December takes in both orders, dated the 1st and the 2nd.
        t.controle<QRadioButton>(QStringLiteral("rgopcao_importacao_1"))->click();
        t.controle<QLineEdit>(QStringLiteral("edtdata_inicial"))->setText(QStringLiteral("01/12/2026"));
        t.controle<QLineEdit>(QStringLiteral("edtdata_final"))->setText(QStringLiteral("31/12/2026"));
        t.clica(QStringLiteral("btnfiltrar_periodo"));
        t.clica(QStringLiteral("btnselecionar"));
    });
    ASSERT_EQ(produtos().recordCount(), 2);
    // The grid and the header fields, quiet while the lines went in, show them all afterwards.
    EXPECT_EQ(j->tabela(Grade::GradeProdutos)->model()->rowCount(), 2);
    // The edit is checked apart from the dataset: 7.5 + 1 must also have reached the screen,
    // formatted with a decimal comma and two places.
    EXPECT_EQ(d->texto(QStringLiteral("edtvalor_despesa")), QStringLiteral("8,50"));
    EXPECT_DOUBLE_EQ(nota().fieldByName("VALOR_DESPESA").asFloat(), 8.5);
    EXPECT_DOUBLE_EQ(nota().fieldByName("VALOR_DESCONTO").asFloat(), 3.25);
    // The first handed row is order 301's (by product description): its carrier, not 302's.
    EXPECT_EQ(campo("TRANSPORTADORA"), QStringLiteral("16"));
    // Both numbers share one prefix, and with no earlier text in the field there is no leading
    // line break.
    EXPECT_EQ(campo("OBSERVACAO_EXTRA"), QStringLiteral("REF.PEDIDO DE VENDA N  301, 302"));
    QStringList seqs;
    // Pairs each line's sequence with its order. Both order lines were number 1 in their own
    // order, so 1 and 2 show that the invoice assigns its own sequence.
    for (produtos().first(); !produtos().eof(); produtos().next()) {
        seqs << produtos().fieldByName("SEQ").asString() + QLatin1Char(':') +
                    produtos().fieldByName("NUMERO_PEDIDO_IMPORTADO").asString();
    }
    EXPECT_EQ(seqs, (QStringList{QStringLiteral("1:301"), QStringLiteral("2:302")}));
}

TEST_F(ItensImportadosTest, NotaDeCompraReferenciaAChaveDoXml) {
    abre();
    const QString chave = QStringLiteral("35261211222333000181550010000012341000012345");
    identificacao_arquivo_xml_importado = chave;
    observacao_documento = QStringLiteral("REF. NOTA DE COMPRA Nº 1234 (Série 1)");
    // This fixture's SetUp and TearDown leave the three amounts alone, so a test that hands rows
    // over has to set all of them before importing, or values from an earlier test would be added
    // to the header.
    valor_frete = 3;
    valor_despesa = valor_desconto_item = 0;
    entrega({{{"NUMERO", 9}, {"SEQ", 1}, {"PRODUTO", 2}, {"DESCRICAO_PRODUTO", "CAMISETA IMPORTADA"},
              {"QUANTIDADE_A_FATURAR", 2.0}, {"TOTAL", 30.0}, {"PERCENTUAL_DESCONTO", 0.0}, {"TRIBUTO_ICMS", "000"},
              {"ALIQUOTA_ICMS", 18.0}, {"TIPO_PRODUTO", "Produto"}, {"REGISTRO_SELECIONADO", "2"}},
             // Offered and not chosen: no line.
             {{"NUMERO", 9}, {"SEQ", 2}, {"PRODUTO", 1}, {"DESCRICAO_PRODUTO", "CAMISETA"}, {"QUANTIDADE_A_FATURAR", 1.0},
              {"TOTAL", 10.0}, {"TIPO_PRODUTO", "Produto"}, {"REGISTRO_SELECIONADO", ""}}});
    importa_itens_pedido_nota_compra(*j, true);
    EXPECT_EQ(campo("MODELO_NOTA_REFERENCIADA"), QStringLiteral("55"));
    auto& r = j->nota().cdsit_nota_venda_referenciada;
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString(), chave);
    // The key is used up by the import: once it has become a referenced record the global is
    // empty, so a following import cannot attach the same invoice again. The handed rows are
    // released in the same way.
    EXPECT_TRUE(identificacao_arquivo_xml_importado.isEmpty());
    EXPECT_FALSE(cds_importacao);
    ASSERT_EQ(produtos().recordCount(), 1);
    // The row gives no VALOR; the price is worked out from the total: 30.00 without discount over
    // 2 units is 15.
    EXPECT_DOUBLE_EQ(produtos().fieldByName("VALOR").asFloat(), 15);
    EXPECT_EQ(produtos().fieldByName("NUMERO_PEDIDO_IMPORTADO").asString(), QStringLiteral("9"));
    // No bar code came with the row, so there is nothing to take a colour from, and the field
    // stays null.
    EXPECT_TRUE(produtos().fieldByName("COR").isNull());
    EXPECT_DOUBLE_EQ(nota().fieldByName("VALOR_FRETE").asFloat(), 3);
}

TEST_F(ItensImportadosTest, CuponsDaoLinhasComOrigemEUmaReferenciaPorCupom) {
    abre();
    observacao_documento = QStringLiteral("REF.CUPOM FISCAL N  7, 8, 9");
    valor_frete = 50;  // coupons bring no freight
    valor_despesa = 0;
    valor_desconto_item = 1;
    const auto linha = [](int numero, int produto, double quantidade, double valor) {
        return std::vector<std::pair<const char*, db::Value>>{
            {"NUMERO", numero}, {"SEQ", 1}, {"PRODUTO", produto}, {"DESCRICAO_PRODUTO", "ITEM"}, {"CAIXA", "001"},
            {"ANO", 2026}, {"QUANTIDADE", quantidade}, {"VALOR", valor}, {"TOTAL", quantidade * valor},
            {"PERCENTUAL_DESCONTO", 0.0}, {"TRIBUTO_ICMS", "000"}, {"ALIQUOTA_ICMS", 18.0}, {"ALIQUOTA_IPI", 10.0},
            {"TIPO_PRODUTO", "Produto"}, {"REGISTRO_SELECIONADO", "2"}};
    };
    // Coupons 7 and 9 bring the same product at the same price. They must stay separate lines,
    // because each line records the coupon it came from.
    entrega({linha(7, 1, 2, 12.5), linha(8, 2, 1, 20), linha(9, 1, 1, 12.5)});
    // After the year, each entry holds the coupon's number followed by the two counters expected
    // below as COO and CCF: 7, 1007 and 507 for the first. The rows have no such columns, so the
    // references can only be filled from this list.
    cupons_importados = {{QStringLiteral("001"), {}, 2026, 7, 1007, 507},
                         {QStringLiteral("001"), {}, 2026, 8, 1008, 508},
                         {QStringLiteral("001"), {}, 2026, 9, 1009, 509},
                         {QString(), {}, 2026, 10, 1010, 510}};  // the list ends at the first blank till
    importa_itens_cupom_fiscal(*j);
    EXPECT_EQ(campo("MODELO_NOTA_REFERENCIADA"), QStringLiteral("2D"));
    auto& r = j->nota().cdsit_nota_venda_referenciada;
    QStringList refs;
    for (r.first(); !r.eof(); r.next()) {
        refs << QStringLiteral("%1/%2/%3 COO %4 CCF %5")
                    .arg(r.fieldByName("CAIXA_ECF").asString(), r.fieldByName("ANO_ECF").asString(),
                         r.fieldByName("NUMERO_ECF").asString(), r.fieldByName("NUMERO_CUPOM_FISCAL").asString(),
                         r.fieldByName("NUMERO_CONTADOR_CUPOM_FISCAL").asString());
    }
    EXPECT_EQ(refs, (QStringList{QStringLiteral("001/2026/7 COO 1007 CCF 507"), QStringLiteral("001/2026/8 COO 1008 CCF 508"),
                                 QStringLiteral("001/2026/9 COO 1009 CCF 509")}));
    QStringList origens;
    for (produtos().first(); !produtos().eof(); produtos().next()) {
        origens << QStringLiteral("%1/%2/%3 %4")
                       .arg(produtos().fieldByName("CAIXA_CUPOM_FISCAL_IMPORTADO").asString(),
                            produtos().fieldByName("ANO_CUPOM_FISCAL_IMPORTADO").asString(),
                            produtos().fieldByName("NUMERO_CUPOM_FISCAL_IMPORTADO").asString(),
                            produtos().fieldByName("VALOR").asString());
    }
    EXPECT_EQ(origens, (QStringList{QStringLiteral("001/2026/7 12.5"), QStringLiteral("001/2026/8 20"),
                                    QStringLiteral("001/2026/9 12.5")}));
    // No IPI rate from coupons; no freight; the discount added.
    produtos().first();
    // The rows carried a rate of 10, so zero here shows that it was dropped on the way in.
    EXPECT_DOUBLE_EQ(produtos().fieldByName("ALIQUOTA_IPI").asFloat(), 0);
    EXPECT_DOUBLE_EQ(nota().fieldByName("VALOR_FRETE").asFloat(), 0);
    EXPECT_DOUBLE_EQ(nota().fieldByName("VALOR_DESCONTO").asFloat(), 1);
    EXPECT_EQ(campo("OBSERVACAO_EXTRA"), QStringLiteral("REF.CUPOM FISCAL N  7, 8, 9"));
}

TEST_F(ItensImportadosTest, OrdemDeServicoComCupomTrocaANaturezaEReferenciaOCupom) {
    // Order 70 points to coupon 44 of till 2 in 2026, while order 71 has no coupon. The number
    // 3301 is stored on the order and the counter 812 only on the coupon, so the reference needs
    // both records. CODIGO_ANP is set on product 1 and left out of the rows handed over.
    const char* sql[] = {
        "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_CONTADOR_CUPOM_FISCAL, EMISSAO_CRIPTOGRAFADO, "
        "NUMERO_SERIE_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '2', 2026, 44, 812, 'X', 'X', 'X')",
        "INSERT INTO MOV_ORDEM_SERVICO (DAV_IMPRESSO, EMISSAO_CRIPTOGRAFADO, TIPO_ORDEM_SERVICO_MECANICA, EMPRESA, NUMERO, CAIXA_ECF, ANO_ECF, NUMERO_ECF, NUMERO_CUPOM_FISCAL) "
        "VALUES ('1', 'X', '1', 1, 70, 2, 2026, 44, 3301)",
        "INSERT INTO MOV_ORDEM_SERVICO (DAV_IMPRESSO, EMISSAO_CRIPTOGRAFADO, TIPO_ORDEM_SERVICO_MECANICA, EMPRESA, NUMERO) "
        "VALUES ('1', 'X', '1', 1, 71)",
        "UPDATE CAD_PRODUTO SET CODIGO_ANP = '320101001' WHERE CADASTRO = 1",
    };
    for (const char* s : sql) {
        executaTexto(s);
    }
    const auto linha = [](int numero, int seq, int produto, const char* tipo) {
        return std::vector<std::pair<const char*, db::Value>>{
            {"NUMERO", numero}, {"SEQ", seq}, {"PRODUTO", produto}, {"DESCRICAO_PRODUTO", "ITEM"},
            {"QUANTIDADE_A_FATURAR", 2.0}, {"VALOR_ORIGINAL", 8.0}, {"TOTAL", 16.0}, {"PERCENTUAL_DESCONTO", 0.0},
            {"TRIBUTO_ICMS", "000"}, {"ALIQUOTA_ICMS", 18.0}, {"TIPO_PRODUTO", tipo}, {"REGISTRO_SELECIONADO", "2"}};
    };
    struct Caso {
        int ordem;
        const char* natureza;
        int referencias;
    };
    // Order 70 must replace the typed nature 5102 with the company's 5929 and add one reference;
    // order 71 must keep 5102 and add none.
    for (const Caso& c : {Caso{70, "5929", 1}, Caso{71, "5102", 0}}) {
        SCOPED_TRACE(c.ordem);
        // Each case gets a new window and invoice, so the lines and references of the first do not
        // count in the second.
        abre();
        observacao_documento = QStringLiteral("REF.ORDEM DE SERVICO N  %1").arg(c.ordem);
        valor_frete = 2;
        valor_despesa = valor_desconto_item = 0;
        // One row is a product and the other a service. TIPO_PRODUTO decides where each goes, so
        // the two rows must end as one product line and one service line.
        entrega({linha(c.ordem, 1, 1, "Produto"), linha(c.ordem, 2, 5, "Prestação de Serviço")});
        // An import that gives up throws Abort, which says nothing by itself. Catching it lets the
        // failure show the messages that were raised, and the checks below still run.
        try {
            importa_itens_ordem_servico(*j);
        } catch (const Abort&) {
            ADD_FAILURE() << mensagens().join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(campo("NATUREZA_OPERACAO_01"), QString::fromLatin1(c.natureza));
        auto& r = j->nota().cdsit_nota_venda_referenciada;
        ASSERT_EQ(r.recordCount(), c.referencias);
        if (c.referencias) {
            EXPECT_EQ(campo("MODELO_NOTA_REFERENCIADA"), QStringLiteral("2D"));
            r.first();
            EXPECT_EQ(r.fieldByName("NUMERO_CUPOM_FISCAL").asString() + QLatin1Char('/') +
                          r.fieldByName("NUMERO_CONTADOR_CUPOM_FISCAL").asString(),
                      QStringLiteral("3301/812"));
            // A coupon reference changes the layout of the references grid: column 8 has to be
            // visible and column 0 hidden.
            auto* grade = j->tabela(Grade::GradeReferenciada);
            EXPECT_FALSE(grade->isColumnHidden(8));
            EXPECT_TRUE(grade->isColumnHidden(0));
        }
        ASSERT_EQ(produtos().recordCount(), 1);
        produtos().first();
        // The line carries the nature that the header has after the import, so for order 70 the
        // change must already apply when the line is filled in.
        EXPECT_EQ(produtos().fieldByName("NATUREZA_OPERACAO").asString(), QString::fromLatin1(c.natureza));
        EXPECT_EQ(produtos().fieldByName("NUMERO_ORDEM_SERVICO_IMPORTADO").asInteger(), c.ordem);
        EXPECT_EQ(produtos().fieldByName("SEQ_ORDEM_SERVICO_IMPORTADO").asInteger(), 1);
        // The handed row left this code unset, so the value was taken from the product's own
        // record.
        EXPECT_EQ(produtos().fieldByName("CODIGO_ANP").asString(), QStringLiteral("320101001"));
        EXPECT_DOUBLE_EQ(produtos().fieldByName("VALOR").asFloat(), 8);
        // The service row lands in its own dataset, where product 5 is stored as SERVICO, still
        // linked to the order it came from.
        auto& s = j->nota().cdsit_nota_venda_servico;
        ASSERT_EQ(s.recordCount(), 1);
        EXPECT_EQ(s.fieldByName("NUMERO_ORDEM_SERVICO_IMPORTADO").asInteger(), c.ordem);
        EXPECT_EQ(s.fieldByName("SERVICO").asInteger(), 5);
        EXPECT_DOUBLE_EQ(nota().fieldByName("VALOR_FRETE").asFloat(), 2);
    }
}

}  // namespace itens_importados_nota
}  // namespace zx::test
