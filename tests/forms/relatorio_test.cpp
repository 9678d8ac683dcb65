// The report window family through small members over sales orders and accounts: a report-only
// window reading its query whole (path C) and a grid window merging by customer (path A). The
// conformance cases run over them and over the business members the table lists.

#include "admin/telas_admin.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "purchasing/urel_previsao_pedido_compra.h"
#include "purchasing/telas_compras.h"
#include "finance/banking/telas_banco.h"
#include "transport/telas_transporte.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "support/janela_teste.h"
#include "support/relatorio_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace zx::forms {
namespace relatorio_teste {

using test::Driver;

// Screen name that the small report windows of these tests put in their declarations, and the
// default of MembroRelatorio::tela. User rights are kept under it, so every window declared with
// it is opened or refused together. The "load by route" row of the table uses the same name, which
// is one more reason why a test that withdraws these rights has to give them back.
const char* const kTelaRelatorio = "frmrel_carga_por_rota";

// Customer filter that other tests copy and alter. The condition column carries the alias P, so it
// suits a query that names MOV_PEDIDO_VENDA as P. A test that wants a second person filter beside
// this one changes chave first, because two filters with one key would claim the same control
// names.
FiltroCodigo filtroCliente() {
    FiltroCodigo f;
    // The key builds the names of the row's controls: cbfiltrar_cliente for the box, edtcliente
    // for the code, sbcliente for the speed button and edtnome_cliente for the description. The
    // tests find the controls by these names, so renaming the key breaks them.
    f.chave = QStringLiteral("cliente");
    f.legenda = QStringLiteral("Filtrar pelo Cliente");
    f.rotulo = QStringLiteral("Cliente");
    f.assunto = QStringLiteral("Cliente");
    f.tabela = "CAD_PESSOA";
    f.campo_nome = "NOME";
    f.por_empresa = false;
    // The column that says whether the person holds the role. The value '2' means that the role is
    // held and '1' that it is not: person 12 is stored with '1' and is refused as a customer by
    // name.
    f.coluna_papel = "TIPO_CLIENTE";
    f.papel = QStringLiteral("Cliente");
    f.tela_cadastro = QStringLiteral("frmcad_pessoa");
    f.tela_consulta = QStringLiteral("frmcons_pessoa");
    f.coluna = QStringLiteral("P.CLIENTE");
    return f;
}

// Optional issue-date range over the orders. It sets no key of its own, and the tests reach its
// controls as cbfiltrar_data, edtdata_inicial and edtdata_final. RelClientes takes the same filter
// and makes it compulsory on its own copy.
FiltroData filtroEmissao() {
    FiltroData f;
    f.legenda = QStringLiteral("Filtrar pela Emissão");
    f.rotulo = QStringLiteral("Emissão");
    f.coluna = QStringLiteral("P.EMISSAO");
    return f;
}

// Report-only, path C: one line per order.
class RelPedidos : public JanelaRelatorio {
public:
    // The declaration is filled in by a lambda called on the spot, because the base constructor
    // needs it complete. At that moment no part of the derived object exists yet, so the lambda
    // captures nothing and must not use members or virtual methods.
    RelPedidos()
        : JanelaRelatorio([] {
              DeclaracaoRelatorio d;
              d.tela = QString::fromLatin1(kTelaRelatorio);
              d.titulo = QStringLiteral("Relatório dos Pedidos de Teste");
              d.titulo_relatorio = QStringLiteral("Relação dos Pedidos de Venda");
              d.alias = QStringLiteral("P");
              d.datas = {filtroEmissao()};
              d.codigos = {filtroCliente()};
              // The two order boxes exclude one another: ticking "Alfabética" unticks "Numérica".
              // The flag after each caption is the state that "Limpar" restores, so a window opens
              // in numeric order. consulta() looks the box up by the name given here.
              d.opcoes = {{QStringLiteral("gbordenar"), QStringLiteral(" Ordem "), true,
                           {{QStringLiteral("cbordem_numerica"), QStringLiteral("Numérica"), true},
                            {QStringLiteral("cbordem_alfabetica"), QStringLiteral("Alfabética"), false}}}};
              // The second value of a column must be a column name of the SELECT in consulta().
              // The last flag of "Total" asks for the sum, which is what gives the report its
              // grand total line. Without one summed column that line is not printed.
              d.colunas = {{QStringLiteral("Número"), "NUMERO", 70, report::Align::Right},
                           {QStringLiteral("Emissão"), "EMISSAO", 80},
                           {QStringLiteral("Cliente"), "NOME", 300},
                           {QStringLiteral("Total"), "TOTAL_PEDIDO", 100, report::Align::Right,
                            QStringLiteral(",0.00"), true}};
              // The noun printed behind the number of rows in the summary, as in "90 Pedidos". It
              // is independent of the summed columns: a report can have the count, the grand total
              // or both.
              d.contagem = QStringLiteral("Pedidos");
              return d;
          }()) {}

protected:
    // The filter text is joined straight to the last JOIN, so it has to bring its own leading
    // blank and WHERE. The order box is read when the query is built, so a change of the box takes
    // effect at the next "Filtrar". In the alphabetical order the number is the second key, which
    // keeps the orders of one customer in a fixed sequence.
    std::string consulta(const std::string& filtro) const override {
        return "SELECT P.NUMERO, P.EMISSAO, C.NOME, P.TOTAL_PEDIDO FROM MOV_PEDIDO_VENDA P "
               "JOIN CAD_PESSOA C ON C.CADASTRO = P.CLIENTE" +
               filtro + (marcada(QStringLiteral("cbordem_alfabetica")) ? " ORDER BY C.NOME, P.NUMERO" : " ORDER BY P.NUMERO");
    }
};

// The orders, in number order, under a declaration a case changed.
class RelPedidosDeclarados : public JanelaRelatorio {
public:
    // Takes the declaration by value and moves it into the base, so the caller's copy stays its
    // own. Tests start from the declaration of RelPedidos, change one setting and pass it here;
    // changes made to their copy after this call do not reach the window.
    explicit RelPedidosDeclarados(DeclaracaoRelatorio d) : JanelaRelatorio(std::move(d)) {}

protected:
    // The sequence is fixed. A declaration borrowed from RelPedidos still shows the two order
    // boxes, but they have no effect on this query, so results can be compared by position.
    std::string consulta(const std::string& filtro) const override {
        return "SELECT P.NUMERO, P.EMISSAO, C.NOME, P.TOTAL_PEDIDO FROM MOV_PEDIDO_VENDA P "
               "JOIN CAD_PESSOA C ON C.CADASTRO = P.CLIENTE" + filtro + " ORDER BY P.NUMERO";
    }
};

// Grid, path A: orders summed per customer, merged by key in tbtemp.
class RelClientes : public JanelaRelatorio {
public:
    // Here "Filtrar" fills a temporary table shown in a grid, and "Imprimir" prints it as a second
    // step. In RelPedidos the one click on "Filtrar" goes on to the destination dialog. Tests of
    // this window therefore click two buttons.
    RelClientes()
        : JanelaRelatorio([] {
              DeclaracaoRelatorio d;
              d.tela = QString::fromLatin1(kTelaRelatorio);
              d.titulo = QStringLiteral("Relatório dos Clientes de Teste");
              d.titulo_relatorio = QStringLiteral("Vendas por Cliente");
              d.caminho = Caminho::A;
              d.grade = true;
              d.alias = QStringLiteral("P");
              d.datas = {filtroEmissao()};
              // Set on the copy in this declaration, as filtroEmissao() leaves the range optional
              // for the other windows. A compulsory range has no box to tick first: the tests type
              // the dates at once, and the focus starts in edtdata_inicial.
              d.datas[0].obrigatorio = true;
              // These names refer to the fields made in define_tbtemp(), not to columns of the
              // SELECT. The sum of "TOTAL" is also shown under the grid in edttotal_total, which
              // is named after the field.
              d.colunas = {{QStringLiteral("Cliente"), "CLIENTE", 70, report::Align::Right},
                           {QStringLiteral("Nome"), "NOME", 300},
                           {QStringLiteral("Total"), "TOTAL", 100, report::Align::Right,
                            QStringLiteral(",0.00"), true}};
              return d;
          }()) {}
    // Set by a test before "Filtrar" to make the query name a table that does not exist, so that
    // filtra_dados() fails halfway through the window's own work.
    bool falha_banco = false;

protected:
    // Creates the fields that filtra_dados() writes and the grid and the report read, so a name
    // has to change in all three places together. Selecting the index puts the rows in customer
    // order, and first() therefore gives customer 10 ahead of 11.
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"CLIENTE", db::ColumnInfo::Type::Integer});
        t.addFieldDef({"NOME", db::ColumnInfo::Type::String, 80});
        t.addFieldDef({"TOTAL", db::ColumnInfo::Type::Float});
        t.addIndex("IDXCLIENTE", "CLIENTE");
        t.setIndexName("IDXCLIENTE");
    }
    // Reads the orders one by one and adds each to the row of its customer. The summing is done
    // here and not by a GROUP BY, because each amount is rounded before it is added and a sum over
    // the raw amounts can differ by a cent.
    void filtra_dados() override {
        // Two queries feed the same rows: each order's amount, rounded as stored, is added.
        auto st = prepara(std::string(falha_banco ? "SELECT X FROM TABELA_INEXISTENTE" :
                          "SELECT P.CLIENTE, C.NOME, P.TOTAL_PEDIDO FROM MOV_PEDIDO_VENDA P "
                          "JOIN CAD_PESSOA C ON C.CADASTRO = P.CLIENTE") +
                          filtro_relatorio.toStdString());
        // With falha_banco set the statement fails with an exception. It leaves this method with
        // the table unfilled, and closing the progress window is then up to the caller.
        st->execute();
        // With no order in the range the loop body does not run and the table stays empty, which
        // is the state the empty-result message of the conformance test is about.
        while (st->next()) {
            // Puts the table on the row with this customer, or on a new one, ready to be written.
            // The key field is set by the call itself, and the post() below has to follow before
            // the next order is merged.
            mescla("CLIENTE", st->field(0).asInteger());
            tbtemp().fieldByName("NOME").setValue(st->field(1));
            // The order's amount is rounded first and the new sum again. Two orders of 12.3456
            // become 12.35 and 12.35 and give 24.70; added raw they would give 24.6912, shown as
            // 24.69. The outer rounding drops the tiny binary remainder that adding doubles can
            // leave.
            tbtemp().fieldByName("TOTAL").setValue(
                arredonda(tbtemp().fieldByName("TOTAL").asFloat() + arredonda(st->field(2).asDouble())));
            tbtemp().post();
        }
    }
};

// Report-only, path C, over the chart of accounts: a code with a mask, and a summary that
// counts rows with nothing summed.
DeclaracaoRelatorio declaracaoContas() {
    // Builds a new declaration at each call, so a case can change its copy freely. It is the
    // default argument of RelContas, and the range test takes it and puts the full account filter
    // back.
    DeclaracaoRelatorio d;
    d.tela = QString::fromLatin1(kTelaRelatorio);
    d.titulo = QStringLiteral("Relatório das Contas de Teste");
    d.titulo_relatorio = QStringLiteral("Relação do Plano de Contas");
    d.alias = QStringLiteral("PC");
    // The account alone, not the range under it, unless a case asks for it.
    FiltroCodigo f = filtro_plano_contas_relatorio(QStringLiteral("PC.CADASTRO"));
    // Clearing both members limits the filter to the one account typed. With them set, "01.02"
    // would also list 01.02.03.04.005, which lies under it, and the case that expects exactly one
    // row would not hold.
    f.coluna_faixa = nullptr;
    f.faixa_linha = nullptr;
    d.codigos = {f};
    // Neither column is summed, so the summary has the count alone and no grand total caption.
    d.colunas = {{QStringLiteral("Conta"), "CADASTRO", 100},
                 {QStringLiteral("Descrição"), "DESCRICAO", 300}};
    d.contagem = QStringLiteral("Contas");
    return d;
}

class RelContas : public JanelaRelatorio {
public:
    // Called with nothing it gives the single-account filter. The range test passes a declaration
    // of its own, with the same title and columns.
    explicit RelContas(DeclaracaoRelatorio d = declaracaoContas()) : JanelaRelatorio(std::move(d)) {}

protected:
    // The extra condition starts with AND, so the filter must supply the WHERE even when no box is
    // ticked. Only descriptions that start with 'TESTE ' are listed, which keeps the accounts of
    // the database template out of the expected counts. A test account without that prefix would
    // not appear.
    std::string consulta(const std::string& filtro) const override {
        return "SELECT PC.CADASTRO, PC.DESCRICAO FROM CAD_PLANO_CONTAS PC" + filtro +
               " AND PC.DESCRICAO STARTING WITH 'TESTE ' ORDER BY PC.CADASTRO";
    }
};

// A business member as the menu opens it, through the screen registry.
std::unique_ptr<JanelaRelatorio> membroRegistrado(void (*registra)(), const char* tela) {
    // Registers the screen and creates it by name, so the test goes through the same factory as a
    // menu entry would. The registration runs at each call and not when the table is built.
    registra();
    std::unique_ptr<QDialog> j = criaTela(QString::fromLatin1(tela));
    // A dynamic_cast of a null pointer gives null, so a name that creates nothing and a dialog of
    // another kind end in the same branch. There j still owns the dialog and destroys it on
    // return.
    auto* r = dynamic_cast<JanelaRelatorio*>(j.get());
    if (!r) {
        ADD_FAILURE() << tela << " is no report window";
        return nullptr;
    }
    // Ownership passes over only after the cast succeeded. Between the release and the new
    // unique_ptr nothing can throw, so the window has exactly one owner throughout.
    j.release();
    return std::unique_ptr<JanelaRelatorio>(r);
}

// The family's conformance table: every member joins with a factory, the control that
// "Limpar" leaves focused and the screen its rights are kept under.
struct MembroRelatorio {
    // Label for the failure trace alone; nothing is looked up by it.
    const char* nome;
    // A factory and not a window, because the test needs two windows per member: one opened with
    // full rights and, after the first is destroyed, one that is refused.
    std::function<std::unique_ptr<JanelaRelatorio>()> cria;
    // Object name of the control that has the focus after opening. It is a date or code edit where
    // the first filter always applies, and the filter's box where it is optional.
    const char* primeiro_filtro;
    const char* tela = kTelaRelatorio;  // the screen of its rights
    // Fills the entries a member cannot filter without (a locked code filter), before "Filtrar".
    std::function<void(Driver&)> obrigatorios = {};
    // The message an empty result gets when the member has its own.
    const char* mensagem_vazio = "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...";
    // A box "Limpar" ticks, one of a pair of which one is always ticked.
    const char* marcado = nullptr;
};

// A business member as the menu opens it, by its screen name.
std::function<std::unique_ptr<JanelaRelatorio>()> membro(const char* tela) {
    // Returns a factory that keeps the pointer and not a copy of the text, so the name must
    // outlive the table; the rows pass string literals. Nothing is registered until the factory is
    // called from the running test.
    return [tela]() -> std::unique_ptr<JanelaRelatorio> {
        registra_telas_compras();
        std::unique_ptr<QDialog> t = criaTela(QString::fromLatin1(tela));
        auto* j = dynamic_cast<JanelaRelatorio*>(t.get());
        if (!j) {
            ADD_FAILURE() << tela << " is no report window";
            return nullptr;
        }
        // The same hand-over as in membroRegistrado(): released after the successful cast, so that
        // a wrong type is still destroyed by t.
        t.release();
        return std::unique_ptr<JanelaRelatorio>(j);
    };
}

// A banking member as the menu opens it, by its screen name.
[[maybe_unused]] std::function<std::unique_ptr<JanelaRelatorio>()> membroBanco(const char* tela) {
    // Differs from membro() in the registration call alone. The literal passed as tela is kept by
    // pointer here too.
    return [tela]() -> std::unique_ptr<JanelaRelatorio> {
        registra_telas_banco();
        std::unique_ptr<QDialog> t = criaTela(QString::fromLatin1(tela));
        auto* j = dynamic_cast<JanelaRelatorio*>(t.get());
        if (!j) {
            ADD_FAILURE() << tela << " is no report window";
            return nullptr;
        }
        t.release();
        return std::unique_ptr<JanelaRelatorio>(j);
    };
}

// A transport member as the menu opens it, by its screen name.
std::function<std::unique_ptr<JanelaRelatorio>()> membroTransporte(const char* tela) {
    // Registers the transport screens before it creates one, so a row works whatever ran before it
    // and the rows can be put in any sequence.
    return [tela]() -> std::unique_ptr<JanelaRelatorio> {
        registra_telas_transporte();
        std::unique_ptr<QDialog> t = criaTela(QString::fromLatin1(tela));
        auto* j = dynamic_cast<JanelaRelatorio*>(t.get());
        if (!j) {
            ADD_FAILURE() << tela << " is no report window";
            return nullptr;
        }
        t.release();
        return std::unique_ptr<JanelaRelatorio>(j);
    };
}

// The rows are filled by position, so one that sets a late member has to spell out those before
// it; that is why some repeat {} and the default message. All rows run inside one test on one
// database. What a row inserts or deletes is still there for the rows after it, so a new row must
// not reuse the codes already taken.
const MembroRelatorio kMembrosRelatorio[] = {
    {"RelPedidos", [] { return std::make_unique<RelPedidos>(); }, "cbfiltrar_data"},
    {"RelClientes", [] { return std::make_unique<RelClientes>(); }, "edtdata_inicial"},
    {"RelContas", [] { return std::make_unique<RelContas>(); }, "cbfiltrar_plano_contas"},
    {"Tfrmrel_previsao_pedido_compra",
     [] { return membroRegistrado(registra_tela_relatorio_previsao_pedido_compra, "frmrel_previsao_pedido_compra"); },
     "cbfiltrar_emissao", "frmrel_previsao_pedido_compra"},
    {"products by supplier", membro("frmrel_produto_por_fornecedor"), "cbfiltrar_fornecedor",
     "frmrel_produto_por_fornecedor"},
    {"purchase cost", membro("frmrel_nota_fiscal_compra_custo_detalhado"), "cbfiltrar_emissao",
     "frmrel_nota_fiscal_compra_custo_detalhado"},
    {"industrialisation", membro("frmrel_nota_fiscal_compra_remessa_industrializacao"), "cbfiltrar_emissao",
     "frmrel_nota_fiscal_compra_remessa_industrializacao"},
    {"purchase batches", membro("frmrel_nota_fiscal_compra_lote"), "cbfiltrar_emissao",
     "frmrel_nota_fiscal_compra_lote"},
    {"received by customer", membroBanco("frmrel_contas_receber_recebido_cliente"), "edtdata_inicial",
     "frmrel_contas_receber_recebido_cliente"},
    {"daily balance", membroBanco("frmrel_balancete_financeiro_diario_resumido"), "cbfiltro",
     "frmrel_balancete_financeiro_diario_resumido"},
    {"cash movement", membroBanco("frmrel_movimentacao_caixa"), "edtdata_inicial", "frmrel_movimentacao_caixa",
     [](Driver& d) {
         // The account is inserted before its code is typed, so that a lookup of the field can
         // find it. It has a zero balance and no movements, which leaves the report with nothing
         // to show.
         dm->Firebird.execute("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) "
                              "VALUES (1, 1, 'CAIXA', 'Caixa', 0)");
         d.digita(QStringLiteral("edtconta"), QStringLiteral("1"));
     }},
    {"receivables by customer", membroBanco("frmrel_contas_receber_por_cliente_resumido"), "cbfiltrar_data",
     "frmrel_contas_receber_por_cliente_resumido"},
    {"receivables daily detailed", membroBanco("frmrel_contas_receber_diario_detalhado"), "cbfiltrar_data",
     "frmrel_contas_receber_diario_detalhado"},
    {"instalment credit control", membroBanco("frmrel_controle_crediario"), "edtdata_inicial",
     "frmrel_controle_crediario"},
    {"CT-e summary", membroTransporte("frmrel_conhecimento_transporte_resumido"), "cbfiltrar_emissao",
     "frmrel_conhecimento_transporte_resumido"},
    {"MDF-e summary", membroTransporte("frmrel_manifesto_documento_fiscal_resumido"), "cbfiltrar_emissao",
     "frmrel_manifesto_documento_fiscal_resumido"},
    {"daily sales summary",
     [] { return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas, "frmrel_venda_diaria_resumido"); },
     "edtdata_inicial", "frmrel_venda_diaria_resumido"},
    // Its date range is always applied, its box locked.
    {"daily sales detailed",
     [] { return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas, "frmrel_venda_diaria_detalhado"); },
     "edtdata_inicial", "frmrel_venda_diaria_detalhado",
     [](Driver& d) {
         // The fixture stores three persons and no sale, so the month chosen does not matter for
         // the result. It only has to be a valid range, as an empty or bad date would stop
         // "Filtrar" with another message than the expected one.
         d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/01/2020"));
         d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/01/2020"));
     }},
    {"billing of the period",
     [] { return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas, "frmcons_faturamento_periodo"); },
     "edtdata_inicial", "frmcons_faturamento_periodo", {},
     "Atenção: Não Existem Registros Selecionados. Verifique..."},
    {"sales against titles",
     [] { return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas, "frmrel_venda_financeiro"); },
     "edtdata_inicial", "frmrel_venda_financeiro",
     [](Driver& d) {
         // Its issue date is always filtered, behind a locked box.
         d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/01/2020"));
         d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/01/2020"));
     }},
    {"average term",
     [] { return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas, "frmrel_prazo_medio_compra_venda"); },
     "edtdata_inicial", "frmrel_prazo_medio_compra_venda",
     [](Driver& d) {
         // Any "Filtrar" leaves its twelve ranges: nothing to print is "Imprimir" before one.
         d.controle<QWidget>(QStringLiteral("btnfiltrar"))->setEnabled(false);
     }},
    {"seller sales synthetic",
     [] { return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas, "frmrel_venda_vendedor_sintetico"); },
     "cbfiltrar_data_venda", "frmrel_venda_vendedor_sintetico"},
    {"seller sales detailed",
     [] { return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas, "frmrel_venda_vendedor_detalhado"); },
     "cbfiltrar_data_venda", "frmrel_venda_vendedor_detalhado"},
    {"sales ABC curve by customer",
     [] { return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas, "frmrel_curva_abc_venda_por_cliente"); },
     "cbfiltrar_data_venda", "frmrel_curva_abc_venda_por_cliente"},
    {"sales ABC curve by supplier",
     [] { return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas, "frmrel_curva_abc_venda_por_fornecedor"); },
     "cbfiltrar_data_venda", "frmrel_curva_abc_venda_por_fornecedor"},
    {"ABC curve of purchases by supplier",
     [] {
         // Rows with a long screen name write the same factory over several lines. The name
         // appears twice in a row, once to create the window and once as the key of its rights,
         // and the two must agree or the refusal half of the test would withdraw the rights of
         // another screen.
         return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas,
                                 "frmrel_curva_abc_compra_por_fornecedor");
     },
     "cbfiltrar_data_compra", "frmrel_curva_abc_compra_por_fornecedor"},
    // The sale date of the two tax reports is always filtered, behind a locked box.
    {"PIS/COFINS sales",
     [] { return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas, "frmrel_venda_pis_cofins"); },
     "edtdata_inicial", "frmrel_venda_pis_cofins",
     [](Driver& d) {
         // Both dates are typed without ticking a box, since the box is locked and the inputs are
         // visible from the start.
         d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/01/2020"));
         d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/01/2020"));
     }},
    {"ICMS sales",
     [] { return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas, "frmrel_venda_tributo_icms"); },
     "edtdata_inicial", "frmrel_venda_tributo_icms",
     [](Driver& d) {
         d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/01/2020"));
         d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/01/2020"));
     }},
    {"contribution margin by product",
     [] {
         return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas,
                                 "frmrel_venda_margem_contribuicao_por_produto");
     },
     "cbfiltrar_data_venda", "frmrel_venda_margem_contribuicao_por_produto"},
    {"ABC curve of orders by customer",
     [] {
         return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas,
                                 "frmrel_curva_abc_venda_por_cliente_pedido");
     },
     "cbfiltrar_data_venda", "frmrel_curva_abc_venda_por_cliente_pedido"},
    {"ABC curve of orders by product",
     [] {
         return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas,
                                 "frmrel_curva_abc_venda_por_produto_pedido");
     },
     "cbfiltrar_data_venda", "frmrel_curva_abc_venda_por_produto_pedido", {},
     "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...",
     "cbcalcular_ultimo_custo"},
    // "Data" or "Período" is always ticked; the date is compulsory.
    {"customers without movement",
     [] { return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas, "frmrel_venda_cliente_inativo"); },
     "edtdata_venda_inicial", "frmrel_venda_cliente_inativo",
     [](Driver& d) { d.digita(QStringLiteral("edtdata_venda_inicial"), QStringLiteral("01/01/2020")); },
     "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...", "cbfiltrar_data_venda"},
    {"series D-1 invoices detailed",
     [] {
         return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas,
                                 "frmrel_nota_fiscal_venda_d_detalhado");
     },
     "cbfiltrar_data_emissao_d", "frmrel_nota_fiscal_venda_d_detalhado"},
    // A lookup on the frame's life cycle: "Filtrar" fills its two lists, nothing is printed.
    {"workshop order history",
     [] {
         return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas,
                                 "frmcons_historico_ordem_servico_oficina_mecanica");
     },
     "cbfiltrar_data_emissao", "frmcons_historico_ordem_servico_oficina_mecanica"},
    // It opens grouped by employee; the grouping boxes are no filters.
    {"hours worked on service orders",
     [] {
         return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas,
                                 "frmrel_ordem_servico_horas_trabalhada");
     },
     "cbfiltrar_data_emissao", "frmrel_ordem_servico_horas_trabalhada"},
    {"loyalty cards",
     [] { return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas, "frmrel_cartao_fidelidade_cliente"); },
     "cbfiltrar_cidade", "frmrel_cartao_fidelidade_cliente"},
    {"sales orders by month",
     [] {
         return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas,
                                 "frmrel_pedido_venda_resumido_mensal");
     },
     "cbfiltrar_data_emissao", "frmrel_pedido_venda_resumido_mensal"},
    {"load by route",
     [] { return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas, "frmrel_carga_por_rota"); },
     "cbfiltrar_data_venda", "frmrel_carga_por_rota"},
    {"workshop service orders detailed",
     [] {
         return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas,
                                 "frmrel_ordem_servico_oficina_mecanica_detalhado");
     },
     "cbfiltrar_data_emissao", "frmrel_ordem_servico_oficina_mecanica_detalhado"},
    {"workshop service orders summary",
     [] {
         return membroRegistrado(relatorios_vendas::registra_telas_relatorios_vendas,
                                 "frmrel_ordem_servico_oficina_mecanica_resumido");
     },
     "cbfiltrar_data_emissao", "frmrel_ordem_servico_oficina_mecanica_resumido"},
    // Its supplier always applies: a supplier typed, "Filtrar" leaves an empty list in silence.
    {"stock by supplier",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_estoque_produto_por_fornecedor");
     },
     "edtdata_inicial", "frmrel_estoque_produto_por_fornecedor",
     [](Driver& d) {
         // The supplier has to exist and hold the supplier role, '2', for the code typed below to
         // be taken. With an unknown code "Filtrar" would ask for the field and the empty-list
         // message would not be reached.
         dm->Firebird.execute("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (30, 'FORNECEDOR', '2')");
         d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("30"));
     }},
    {"stock movements detailed",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_movimentacao_estoque_produto_detalhado");
     },
     "cbfiltrar_data", "frmrel_movimentacao_estoque_produto_detalhado"},
    {"stock movements summary",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_movimentacao_estoque_produto_resumido");
     },
     "cbfiltrar_data", "frmrel_movimentacao_estoque_produto_resumido"},
    // The template's own accounts and subgroups would print: nothing is left to list.
    {"chart of accounts",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros, "frmrel_plano_contas");
     },
     "cbfiltrar_plano_contas", "frmrel_plano_contas",
     [](Driver&) { dm->Firebird.execute("DELETE FROM CAD_PLANO_CONTAS"); }},
    {"product subgroups",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_subgrupo_produto");
     },
     "cbfiltrar_grupo", "frmrel_subgrupo_produto",
     [](Driver&) { dm->Firebird.execute("DELETE FROM CAD_SUBGRUPO_PRODUTO"); }},
    {"sales price table",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_tabela_preco_venda_produto");
     },
     "cbfiltrar_grupo_produto", "frmrel_tabela_preco_venda_produto"},
    // The frame's customers are all registered with the bureau unsent: "only those sent" finds none.
    {"customers",
     [] { return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros, "frmrel_cliente"); },
     "cbfiltrar_cidade", "frmrel_cliente",
     [](Driver& d) { d.clica(QStringLiteral("cblistar_cliente_spc")); }},
    {"suppliers",
     [] { return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros, "frmrel_fornecedor"); },
     "cbfiltrar_cidade", "frmrel_fornecedor"},
    {"revenues detailed",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_receita_detalhado");
     },
     "cbfiltrar_data_emissao", "frmrel_receita_detalhado"},
    {"revenues summary",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_receita_resumido");
     },
     "cbfiltrar_data_emissao", "frmrel_receita_resumido"},
    {"expenses detailed",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_despesa_detalhado");
     },
     "cbfiltrar_data_emissao", "frmrel_despesa_detalhado"},
    {"expenses summary",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_despesa_resumido");
     },
     "cbfiltrar_data_emissao", "frmrel_despesa_resumido"},
    {"product taxation",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_tributacao_produto");
     },
     "cbfiltrar_grupo_produto", "frmrel_tributacao_produto"},
    {"replenishment point",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_estoque_produto_ponto_reposicao");
     },
     "cbfiltrar_grupo_produto", "frmrel_estoque_produto_ponto_reposicao"},
    {"stock by size and colour grade",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_estoque_produto_por_grade");
     },
     "cbfiltrar_grupo_produto", "frmrel_estoque_produto_por_grade"},
    {"product stock",
     [] { return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros, "frmrel_estoque_produto"); },
     "cbfiltrar_grupo_produto", "frmrel_estoque_produto"},
    {"stock loading sheet",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_estoque_produto_carregamento");
     },
     "cbfiltrar_grupo_produto", "frmrel_estoque_produto_carregamento"},
    {"purchase orders summary",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_pedido_compra_resumido");
     },
     "cbfiltrar_data_emissao", "frmrel_pedido_compra_resumido"},
    {"purchase orders detailed",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_pedido_compra_detalhado");
     },
     "cbfiltrar_data_emissao", "frmrel_pedido_compra_detalhado"},
    // Its reference day always applies: a day typed, nothing is in stock.
    {"past stock",
     [] {
         // The preparation after this factory types the day that the member cannot do without. No
         // stock is recorded by the fixture, so the list stays empty.
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_estoque_produto_retroativo");
     },
     "edtdata_referencia", "frmrel_estoque_produto_retroativo",
     [](Driver& d) { d.digita(QStringLiteral("edtdata_referencia"), QStringLiteral("01/01/2020")); }},
    {"sales orders summary",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_pedido_venda_resumido");
     },
     "cbfiltrar_numero_pedido", "frmrel_pedido_venda_resumido"},
    {"sales invoices summary",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_nota_fiscal_venda_resumido");
     },
     "cbfiltrar_data_emissao", "frmrel_nota_fiscal_venda_resumido"},
    {"purchase invoices summary",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_nota_fiscal_compra_resumido");
     },
     "cbfiltrar_data_emissao", "frmrel_nota_fiscal_compra_resumido"},
    {"purchase invoices detailed",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_nota_fiscal_compra_detalhado");
     },
     "cbfiltrar_data_emissao", "frmrel_nota_fiscal_compra_detalhado"},
    {"ABC curve of sales by product",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_curva_abc_venda_por_produto");
     },
     "cbfiltrar_data_venda", "frmrel_curva_abc_venda_por_produto"},
    {"ABC curve of sales by product group",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_curva_abc_venda_por_grupo_produto");
     },
     "cbfiltrar_data_venda", "frmrel_curva_abc_venda_por_grupo_produto"},
    {"ABC curve of purchases by product",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_curva_abc_compra_por_produto");
     },
     "cbfiltrar_data_compra", "frmrel_curva_abc_compra_por_produto"},
    {"ABC curve of purchases by product group",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_curva_abc_compra_por_grupo_produto");
     },
     "cbfiltrar_data_compra", "frmrel_curva_abc_compra_por_grupo_produto"},
    {"sales invoices detailed",
     [] {
         return membroRegistrado(relatorios_compras_estoque::registra_telas_relatorios_compras_estoque,
                                 "frmrel_nota_fiscal_venda_detalhado");
     },
     "cbfiltrar_data_emissao", "frmrel_nota_fiscal_venda_detalhado"},
    {"receivables by customer detailed",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_contas_receber_por_cliente_detalhado");
     },
     "cbfiltrar_data", "frmrel_contas_receber_por_cliente_detalhado"},
    {"receivables by agreement",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_contas_receber_por_convenio_detalhado");
     },
     "cbfiltrar_data", "frmrel_contas_receber_por_convenio_detalhado"},
    {"titles sent to the credit bureau",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_titulo_cliente_enviado_spc");
     },
     "cbfiltrar_data", "frmrel_titulo_cliente_enviado_spc"},
    {"titles removed from the credit bureau",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_titulo_cliente_retirado_spc");
     },
     "cbfiltrar_data", "frmrel_titulo_cliente_retirado_spc"},
    {"loyalty points summary",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_cartao_fidelidade_resumido");
     },
     "cbfiltrar_data", "frmrel_cartao_fidelidade_resumido"},
    // Every account of the chart is a line: with the template's accounts gone the grid is empty.
    {"monthly balance",
     [] {
         // The deletion of the chart stands in this row as well as in the earlier "chart of
         // accounts" row. Each row prepares what it needs, so it does not depend on the other
         // having run first.
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_balancete_financeiro_mensal_resumido");
     },
     "cbfiltro", "frmrel_balancete_financeiro_mensal_resumido",
     [](Driver&) { dm->Firebird.execute("DELETE FROM CAD_PLANO_CONTAS"); }},
    // The reference day always applies, behind a locked box.
    {"past payables by supplier",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_contas_pagar_retroativo_por_fornecedor_detalhado");
     },
     "edtdata_referencia", "frmrel_contas_pagar_retroativo_por_fornecedor_detalhado",
     [](Driver& d) { d.digita(QStringLiteral("edtdata_referencia"), QStringLiteral("01/01/2020")); }},
    {"past receivables by customer",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_contas_receber_retroativo_por_cliente_detalhado");
     },
     "edtdata_referencia", "frmrel_contas_receber_retroativo_por_cliente_detalhado",
     [](Driver& d) { d.digita(QStringLiteral("edtdata_referencia"), QStringLiteral("01/01/2020")); }},
    {"financial statement detailed",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_extrato_financeiro_detalhado");
     },
     "cbfiltrar_data", "frmrel_extrato_financeiro_detalhado"},
    {"financial statement summary",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_extrato_financeiro_resumido");
     },
     "cbfiltrar_data", "frmrel_extrato_financeiro_resumido"},
    {"received cheques",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_cheque_recebido");
     },
     "cbfiltrar_data", "frmrel_cheque_recebido"},
    {"issued cheques",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_cheque_emitido");
     },
     "cbfiltrar_data", "frmrel_cheque_emitido"},
    // The template's screens all carry the administrator's rights: a screen nobody holds a right
    // on lists nothing.
    {"access privileges",
     [] { return membroRegistrado(admin::registra_tela_rel_privilegio_acesso, "frmrel_privilegio_acesso"); },
     "cbfiltrar_usuario_sistema", "frmrel_privilegio_acesso",
     [](Driver& d) {
         // Adds a screen that no right refers to. The code 9001 must be the one typed into the
         // filter below, and the row has to be there before the field is looked up.
         dm->Firebird.execute("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO, INATIVO, BLOQUEADO) "
                              "VALUES (9001, 'frmsem_direitos', 'SEM DIREITOS', '1', '1')");
         // The box is ticked before the code is typed, because the inputs of an unticked filter
         // are hidden.
         d.clica(QStringLiteral("cbfiltrar_tela_sistema"));
         d.digita(QStringLiteral("edttela_sistema"), QStringLiteral("9001"));
     }},
    {"payables by supplier",
     [] {
         return membroRegistrado(relatorios_financeiros::registra_telas_relatorios_financeiros,
                                 "frmrel_contas_pagar_por_fornecedor_detalhado");
     },
     "cbfiltrar_data", "frmrel_contas_pagar_por_fornecedor_detalhado"},
};

// Fixture for the report tests. It gives each of them a known company, three persons and neutral
// printing settings, and helpers to add orders and to answer the destination dialog.
class RelatorioTest : public test::JanelaTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: the statements below need the database and the login
        // state that it prepares.
        test::JanelaTest::SetUp();
        // The report settings are global variables and outlive a test, so they are put back here
        // before each one. With the pause at zero a finished progress bar does not hold the tests
        // up.
        pausa_final_barra_progresso = 0;
        impressora_relatorios = {};
        // A test installs a handler here that refers to its own local variables. Clearing it
        // before the next test keeps that handler from being called after those locals are gone.
        configura_impressora_relatorios = nullptr;
        // The company name is printed in the page header and searched for in the PDFs. The paper
        // and the printing default give each test the same starting point in the destination
        // dialog.
        executa("UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO LTDA', TIPO_PAPEL_PADRAO_IMPRESSORA = 'Folha A4' WHERE CADASTRO = 1");
        executa("UPDATE CAD_USUARIO_SISTEMA SET PADRAO_IMPRESSAO = 'VIDEO' WHERE EMPRESA = 1");
        // Two customers and one person who is not a customer, as '2' means that the role is held.
        // The tests use the codes 10, 11 and 12 literally, so further persons need other codes.
        pessoa(10, "ANA CLIENTE", "2");
        pessoa(11, "BRUNO CLIENTE", "2");
        pessoa(12, "CARLOS FORNECEDOR", "1");
        // The company row was read before the UPDATE above, and an open query keeps the old
        // values. Without the refresh the reports would print the name from the database template.
        dm->qryempresa.refresh();
    }
    // The values are written into the statement as they are, so nome must hold no single quote.
    // The supplier test binds its names as parameters instead.
    void pessoa(int codigo, const char* nome, const char* cliente) {
        executa("INSERT INTO CAD_PESSOA (CADASTRO, EMPRESA, NOME, TIPO_CLIENTE) VALUES (" +
                std::to_string(codigo) + ", 1, '" + nome + "', '" + cliente + "')");
    }
    // The date is given as dd/MM/yyyy text and converted here. The format must match exactly,
    // since QDate::fromString answers an invalid date for anything else. All values that vary are
    // bound, so the amount keeps its decimals and does not pass through text.
    void pedido(int numero, int cliente, const char* emissao, double total) {
        db::Statement st(banco(), "INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, CLIENTE, EMISSAO, "
                                  "TOTAL_PEDIDO, STATUS, EMISSAO_CRIPTOGRAFADO) VALUES (1, :N, :C, :E, :T, 'Pendente', 'X')");
        st.param("N") = numero;
        st.param("C") = cliente;
        st.param("E") = QDate::fromString(QString::fromLatin1(emissao), QStringLiteral("dd/MM/yyyy"));
        st.param("T") = total;
        st.execute();
    }
    // The destination dialog's answers: the destination button, the paper, then "Ok".
    static std::function<void(Driver&)> destino(const char* botao, const char* papel) {
        // Only the pointers are captured, so the arguments must be string literals or live until
        // the dialog has been answered. The function returned is run by comJanelas() when the
        // dialog opens, not here.
        return [botao, papel](Driver& d) {
            d.clica(QString::fromLatin1(botao));
            // On a list that cannot be edited, Qt ignores a text that matches no entry. The paper
            // must therefore be spelled as in the list, or the dialog keeps its default and the
            // test prints on that.
            d.controle<QComboBox>(QStringLiteral("cbtipo_papel_impressora"))
                ->setCurrentText(QString::fromUtf8(papel));
            d.clica(QStringLiteral("btnok"));
        };
    }
    // Holds the PDFs and the printer file of one test. The directory is deleted together with the
    // fixture, so no test finds the files of another.
    QTemporaryDir dir;
};

// Opens every member twice. The first window is checked for its state on opening, for the message
// of an empty result and for closing with Esc; the second is opened without rights and must close
// by itself. The trace names the member, as one failure does not stop the loop.
TEST_F(RelatorioTest, EveryMemberFollowsTheFrame) {
    for (const MembroRelatorio& m : kMembrosRelatorio) {
        SCOPED_TRACE(m.nome);
        // Shown: "Limpar" ran; every optional filter is unticked with its inputs hidden.
        {
            // The window lives in its own block, so it is destroyed before the rights are
            // withdrawn and the second window is created.
            auto j = m.cria();
            Driver d(j.get());
            EXPECT_EQ(titulo_tela_atual, j->windowTitle());
            EXPECT_EQ(d.focado(), QString::fromLatin1(m.primeiro_filtro));
            // A locked box is a filter the member always applies.
            for (QCheckBox* cb : j->findChildren<QCheckBox*>(QRegularExpression(QStringLiteral("^cbfiltrar_")))) {
                // This box is one of a pair that cannot both be empty, so it is expected ticked
                // and skips the general rule below.
                if (m.marcado && cb->objectName() == QLatin1String(m.marcado)) {
                    EXPECT_TRUE(cb->isChecked());
                    continue;
                }
                // Passes for a locked box whatever its state, and for an enabled box when it is
                // unticked. A member that opened with an optional filter switched on fails here,
                // with the name of the box.
                EXPECT_TRUE(!cb->isEnabled() || !cb->isChecked()) << cb->objectName().toStdString();
            }
            // The box is usually cbfiltrar_ plus the key, unless the declaration names another.
            // Only enabled boxes are checked: a locked filter always applies, so its code field
            // has to be visible.
            for (const FiltroCodigo& f : j->declaracao().codigos) {
                if (d.habilitado(f.nome_caixa.isEmpty() ? QStringLiteral("cbfiltrar_") + f.chave : f.nome_caixa)) {
                    EXPECT_FALSE(d.visivel(QStringLiteral("edt") + f.chave));
                }
            }
            // Nothing to show: the plain message and no destination dialog.
            for (auto& f : j->declaracao().datas) {
                // Compulsory ranges are filled from the declaration, so the plain members need no
                // preparation of their own in the table. Members that lock the box by other means
                // type their dates in obrigatorios.
                if (f.obrigatorio) {
                    d.digita(QStringLiteral("edt") + f.chave + QStringLiteral("_inicial"), QStringLiteral("01/01/2020"));
                    d.digita(QStringLiteral("edt") + f.chave + QStringLiteral("_final"), QStringLiteral("31/01/2020"));
                }
            }
            // Runs after the window has opened and the dates are typed, immediately before
            // "Filtrar". Rows it adds to the database are therefore not seen by anything the
            // window read on opening.
            if (m.obrigatorios) {
                m.obrigatorios(d);
            }
            // A grid member needs both clicks, "Filtrar" and then "Imprimir", and together they
            // must give exactly one message. No answers are passed, because no window is expected
            // to open.
            const QStringList abertas = test::comJanelas([&] {
                d.clica(QStringLiteral("btnfiltrar"));
                if (j->declaracao().grade) {
                    d.clica(QStringLiteral("btnimprimir"));
                }
            });
            EXPECT_TRUE(abertas.isEmpty());
            // The whole list is compared, so a second message fails as much as a wrong one does.
            EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8(m.mensagem_vazio)});
            // Esc closes.
            d.tecla(Qt::Key_Escape);
            EXPECT_FALSE(j->isVisible());
        }
        // Refused: the privilege message, and the window closes as soon as it shows.
        direitos(QString::fromLatin1(m.tela), false, false, false);
        {
            auto j = m.cria();
            Driver d(j.get());
            // The refused window closes from the event loop once it has been shown. Without
            // letting the pending events run, it would still be visible here.
            QCoreApplication::processEvents();
            EXPECT_FALSE(j->isVisible());
            EXPECT_EQ(test::mensagens().size(), 1);
        }
        // Several members share one screen name for their rights. If the rights stayed withdrawn
        // after RelPedidos, RelClientes would be refused in the first half of its turn.
        direitos(QString::fromLatin1(m.tela), true, true, true);
    }
}

// The conformance test only counts the message of a refused window; here its words are checked
// too. The window is a local object, so closing must hide it and must not delete it.
TEST_F(RelatorioTest, RefusedPrivilegeClosesTheWindow) {
    direitos(QString::fromLatin1(kTelaRelatorio), false, false, false);
    RelPedidos j;
    Driver d(&j);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Taken once into a variable, because reading the messages also empties the list. The size is
    // asserted first so that m[0] exists.
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("não tem Permissão para Consultar a Tela")));
    EXPECT_FALSE(j.isVisible());
}

// Changes one code filter and the order boxes, then checks that "Limpar" undoes all of it: the
// tick, the visibility, both texts, the order and the focus.
TEST_F(RelatorioTest, LimparPutsTheDefaultsBack) {
    RelPedidos j;
    Driver d(&j);
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtcliente")));
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    EXPECT_TRUE(d.visivel(QStringLiteral("edtcliente")));
    EXPECT_TRUE(d.visivel(QStringLiteral("sbcliente")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtcliente"));
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("10"));
    // The description is filled in when the code field loses the focus. Moving to another control
    // is what triggers the lookup of customer 10.
    d.foca(QStringLiteral("cbfiltrar_data"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("ANA CLIENTE"));
    d.clica(QStringLiteral("cbordem_alfabetica"));
    // The driver reads a check box as "1" when it is unticked and "2" when it is ticked, the same
    // values that the database columns use.
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_numerica")), QStringLiteral("1"));

    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_cliente")), QStringLiteral("1"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtcliente")));
    // The code and the description are emptied as well as hidden. Otherwise ticking the box again
    // would bring back a customer that nobody chose in the new selection.
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_numerica")), QStringLiteral("2"));
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_alfabetica")), QStringLiteral("1"));
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data"));
}

TEST_F(RelatorioTest, CodeFieldsTakeDigitsAndKnownCustomersOnly) {
    RelPedidos j;
    Driver d(&j);
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    // The letter is dropped while typing, so "1a1" arrives as 11, which is a customer. The lookup
    // that follows sees digits only.
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("1a1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("11"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("BRUNO CLIENTE"));
    // A person who is not a customer is named and refused; an unknown code empties both.
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("12"));
    d.tecla(Qt::Key_Return);
    // Three outcomes are told apart: a customer is taken, a known person without the role is
    // refused by name, and an unknown code is emptied without a message. The check at the end
    // finds no message, since this one was already taken from the list.
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: CARLOS FORNECEDOR não está configurado como Cliente. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("99"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QString());
    EXPECT_TRUE(test::mensagens().isEmpty());
}

TEST_F(RelatorioTest, AMaskedCodeTakesItsDotsAndIsLookedUpAsTheMaskedText) {
    // Codes are stored at the full width of the mask, 15 characters, with blanks for the empty
    // levels. The blanks are part of the key, so a lookup of "01.02" alone would find nothing. The
    // third account has one-digit levels, which makes it a different key from 01.02.
    executa(
        "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES "
        "(1, '01.02.  .  .   ', 'TESTE RECEITAS', 'Sintético')");
    executa(
        "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES "
        "(1, '01.02.03.04.005', 'TESTE VENDAS', 'Analítico')");
    executa(
        "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES "
        "(1, '1 .2 .  .  .   ', 'TESTE ANTIGA', 'Sintético')");
    RelContas j;
    Driver d(&j);
    d.clica(QStringLiteral("cbfiltrar_plano_contas"));
    struct Caso {
        const char* digitado;
        const char* mostrado;
        const char* descricao;
    };
    // "." closes a level left short; letters are dropped; an unknown code empties both.
    const Caso casos[] = {
        {"01.02", "01.02.  .  .   ", "TESTE RECEITAS"},
        {"1.2", "1 .2 .  .  .   ", "TESTE ANTIGA"},
        {"01020304005", "01.02.03.04.005", "TESTE VENDAS"},
        {"0x1.0a2", "01.02.  .  .   ", "TESTE RECEITAS"},
        {"09", "  .  .  .  .   ", ""},
    };
    // In "0x1.0a2" the x and the a are dropped and the rest reads 01.02. In "1.2" the point ends
    // the first level after one digit, which gives the key with "1 " and "2 " and so the other
    // account. "09" is stored nowhere and empties the field.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        d.digita(QStringLiteral("edtplano_contas"), QString::fromLatin1(c.digitado));
        d.tecla(Qt::Key_Return);
        // The shown text is compared and not text(), because an edit with a Qt input mask leaves
        // the blank positions out of text(), and the blanks are what is being checked.
        EXPECT_EQ(d.controle<QLineEdit>(QStringLiteral("edtplano_contas"))->displayText(),
                  QString::fromLatin1(c.mostrado));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_plano_contas")),
                  QString::fromLatin1(c.descricao));
    }
    // Empty, the ticked filter stops "Filtrar".
    EXPECT_TRUE(test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    // The last case left the field empty with its box still ticked. "Filtrar" then asks for the
    // account, opens no window and puts the focus in the field, which the F4 further down relies
    // on.
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Plano de Contas não Informado. Preencha o Campo para Continuar...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtplano_contas"));

    // The lookup answers the code as text.
    test::TelaSubstituta consulta(QStringLiteral("frmcons_plano_contas"), 0,
                                  QStringLiteral("01.02.03.04.005"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_plano_contas")), QStringLiteral("TESTE VENDAS"));

    // Filtered by the masked text; the summary counts the rows and sums nothing.
    const QString pdf = dir.filePath(QStringLiteral("contas.pdf"));
    // Typed without leaving the field by a key, so it is the click on "Filtrar" that has to
    // complete and look up the masked code.
    d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01.02"));
    // The answers are used in the sequence in which the windows open: first the destination
    // dialog, then the preview. The cast is valid only because the second window is the preview.
    test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                     {destino("rbVideo", "Folha A4"), [&](Driver& p) {
                          static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf);
                      }});
    const QString texto = report::testing::pdfText(pdf);
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("Plano Contas ==>\\s+01\\.02\\.\\s+\\.\\s+\\.\\s+- TESTE RECEITAS"))))
        << texto.toStdString();
    // One row under the single-account filter. The word boundary in front keeps "11 Contas" or "21
    // Contas" from passing as one.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\b1 Contas\\b"))));
    EXPECT_FALSE(texto.contains(QStringLiteral("TESTE VENDAS")));
    EXPECT_FALSE(texto.contains(QStringLiteral("G.E.R.A.L")));
    // Unticks the filter. All three accounts inserted above are then listed, and the query's own
    // condition on the description keeps the others out.
    d.clica(QStringLiteral("cbfiltrar_plano_contas"));
    test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                     {destino("rbVideo", "Folha A4"), [&](Driver& p) {
                          static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf);
                      }});
    EXPECT_TRUE(report::testing::pdfText(pdf).contains(
        QRegularExpression(QStringLiteral("\\b3 Contas\\b"))));
}

TEST_F(RelatorioTest, LookupsAndRegistrationsOpenThroughTheScreenRegistry) {
    test::TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 11);
    test::TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
    test::TelaSubstituta produtos(QStringLiteral("frmcons_produto_individual"));
    RelPedidos j;
    Driver d(&j);
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    // The code is typed, left and entered again, because the name is read on leaving. The lookup
    // opened by F4 then gets that name as its search text, together with code 0.
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("10"));
    d.foca(QStringLiteral("cbfiltrar_data"));
    d.foca(QStringLiteral("edtcliente"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(consulta.texto_recebido, QStringLiteral("ANA CLIENTE"));
    EXPECT_EQ(consulta.codigo_recebido, 0);
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("11"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("BRUNO CLIENTE"));
    // A screen opened from the report sets its own title as the current one. After it closes the
    // report's title has to be back, and this is checked after each kind of screen.
    EXPECT_EQ(titulo_tela_atual, j.windowTitle());

    d.foca(QStringLiteral("edtcliente"));
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(cadastro.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, j.windowTitle());
    d.clica(QStringLiteral("sbcliente"));
    EXPECT_EQ(consulta.aberturas, 2);
    d.tecla(Qt::Key_F2);
    EXPECT_EQ(produtos.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, j.windowTitle());
    EXPECT_NE(tela_sistema_atual, 999);
}

// A row that reads more with its code: a condition of its own, a description of several columns,
// a flag refused on leaving with the row's own text and not asked again by "Filtrar". Its person
// lookup lists the role of its flag only, the report's filter set aside while it is open, and F3
// opens the registration with no person handed over.
TEST_F(RelatorioTest, ACodeRowReadsItsFurtherColumnsWithTheCode) {
    // Person 40 is a supplier of company 1 with a tax number, 41 a supplier of company 2, and 42
    // belongs to company 1 without being a supplier. Persons 40 and 42 get one order each, so the
    // filter on 42 has a row to find.
    executa("INSERT INTO CAD_PESSOA (CADASTRO, EMPRESA, NOME, TIPO_FORNECEDOR, CNPJ_CPF) VALUES "
            "(40, 1, 'FORNECEDOR ALFA', '2', '11.222.333/0001-81')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, EMPRESA, NOME, TIPO_FORNECEDOR) VALUES (41, 2, 'FORNECEDOR BETA', '2')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, EMPRESA, NOME, TIPO_FORNECEDOR) VALUES (42, 1, 'SO CLIENTE', '1')");
    pedido(1, 40, "05/03/2026", 10);
    pedido(2, 42, "06/03/2026", 20);
    DeclaracaoRelatorio decl;
    {
        // This window exists only to have its declaration copied. The block closes it before the
        // window under test is built, so the shared state is that of one open window.
        RelPedidos base;
        decl = base.declaracao();
    }
    // A reference into decl, so the settings below change the declaration itself. They must all be
    // made before the window is constructed, as it works on its own copy.
    FiltroCodigo& f = decl.codigos[0];
    // A row that fails this condition counts as unknown. Person 41 of company 2 is therefore
    // emptied without a message, while person 42 passes the condition and is refused because of
    // the role.
    f.condicao_busca = "(EMPRESA = :EMPRESA OR EMPRESA IS NULL)";
    f.complementos_descricao = {{QStringLiteral(" - CNPJ "), "CNPJ_CPF"}};
    f.coluna_papel = "TIPO_FORNECEDOR";
    f.texto_papel = QStringLiteral(" não fornece para esta loja. Verifique...");
    // The role is checked on leaving the field and not by "Filtrar". That is why code 42, refused
    // in the cases below, is accepted when the button is pressed with the code still in the field.
    f.papel_ao_filtrar = false;
    RelPedidosDeclarados j(decl);
    Driver d(&j);
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    struct Caso {
        const char* codigo;
        const char* campo;  // after leaving it
        const char* nome;
        const char* mensagem;
    };
    static const Caso casos[] = {
        {"40", "40", "FORNECEDOR ALFA - CNPJ 11.222.333/0001-81", nullptr},
        {"41", "", "", nullptr},  // another company's
        {"42", "", "", "Atenção: SO CLIENTE não fornece para esta loja. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        d.digita(QStringLiteral("edtcliente"), QString::fromLatin1(c.codigo));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString::fromLatin1(c.campo));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QString::fromLatin1(c.nome));
        EXPECT_EQ(test::mensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
    }
    // "Filtrar" asks only that the row exists; the destination dialog over the field is no leaving it.
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("42"));
    // The only answer leaves the destination dialog, so nothing is printed. The query has been
    // opened by then, and its rows can be examined afterwards.
    EXPECT_EQ(test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                               {[](Driver& p) { p.clica(QStringLiteral("btnsair")); }}),
              QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(test::mensagens(), QStringList());
    // Order 2 belongs to person 42. The field must still show 42 after the dialog: losing the
    // focus to another window does not count as leaving it, or the role check would have emptied
    // it.
    ASSERT_EQ(j.query1().recordCount(), 1);
    EXPECT_EQ(j.query1().fieldByName("NUMERO").asInteger(), 2);
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("42"));

    // Each starting value is the opposite of what the checks expect, so a screen that was not
    // opened cannot pass for one that found the right state.
    struct Visto {
        bool fornecedores = false;
        bool outros = true;
        QString origem, filtro;
        int cliente = -1;
        bool cadastra_fornecedor = true;
    };
    const auto registra = [](const QString& nome, Visto& v, int resposta) {
        registerScreen(nome, [&v, resposta, nome](QWidget* pai) -> std::unique_ptr<QDialog> {
            auto dlg = std::make_unique<QDialog>(pai);
            dlg->setObjectName(nome);
            // The copy is made by a timer of zero, once the event loop of the open dialog runs.
            // The state seen is the one in force while the screen is open, and closing it there
            // ends the wait of the caller.
            QTimer::singleShot(0, dlg.get(), [&v, resposta, p = dlg.get()] {
                v = {consulta_fornecedores,
                     consulta_clientes || consulta_vendedores || consulta_funcionarios || consulta_transportadoras ||
                         consulta_convenios,
                     origem_dados, filtro_relatorio, cliente_selecionado, cadastra_fornecedor};
                // The answer travels in this global and not in the dialog's result: the screen is
                // closed by reject() and the code is still taken when it is not zero.
                codigo_retorno = resposta;
                p->reject();
            });
            return dlg;
        });
    };
    Visto consulta, cadastro;
    registra(QStringLiteral("frmcons_pessoa"), consulta, 40);
    registra(QStringLiteral("frmcad_pessoa"), cadastro, 0);
    // Flags that another window could have left on. The lookup has to clear them, or it would list
    // customers and sellers beside the suppliers.
    consulta_clientes = consulta_vendedores = true;
    origem_dados = QStringLiteral("Frente Caixa");
    // The lookup uses the same global for a filter of its own. The report's text must be out of
    // the way while it is open and back afterwards, and the next check makes sure that there was a
    // text to restore.
    const QString filtro = filtro_relatorio;
    ASSERT_TRUE(filtro.contains(QStringLiteral(":CLIENTE")));
    d.foca(QStringLiteral("edtcliente"));
    d.tecla(Qt::Key_F4);
    EXPECT_TRUE(consulta.fornecedores);
    EXPECT_FALSE(consulta.outros);
    EXPECT_EQ(consulta.origem, QStringLiteral("Servidor"));
    EXPECT_EQ(consulta.filtro, QString());
    EXPECT_EQ(filtro_relatorio, filtro);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("FORNECEDOR ALFA - CNPJ 11.222.333/0001-81"));
    // A selected person and a registration flag are set again before F3. The registration must
    // open with neither, so that it starts plain and not on person 40.
    cliente_selecionado = 40;
    cadastra_fornecedor = true;
    d.foca(QStringLiteral("edtcliente"));
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(cadastro.cliente, 0);
    EXPECT_FALSE(cadastro.cadastra_fornecedor);
    // The factories refer to local variables of this test, so they must not stay in the registry
    // when it ends.
    unregisterScreen(QStringLiteral("frmcons_pessoa"));
    unregisterScreen(QStringLiteral("frmcad_pessoa"));
}

// The NUMERO of every row of a report's result, in its order.
std::vector<int> numeros(db::ClientDataSet& resultado) {
    // Starts from the first row whatever the current position is, and leaves the result at its
    // end. A caller that wants a field afterwards has to position it again. An empty result gives
    // an empty vector.
    std::vector<int> v;
    for (resultado.first(); !resultado.eof(); resultado.next()) {
        v.push_back(resultado.fieldByName("NUMERO").asInteger());
    }
    return v;
}

// What the person lookup and the person registration find in the shared state when they open.
struct EstadoPessoa {
    // The six kinds start as false because the struct is also used for the expected values, where
    // a case names just the kinds that are on. The selections start at -1 and the flags below at
    // true, which are values the checks do not accept from a cleared registration.
    bool clientes = false, fornecedores = false, vendedores = false, funcionarios = false,
         transportadoras = false, convenios = false;
    QString origem;
    int cliente = -1, fornecedor = -1;
    bool cadastra_fornecedor = true, altera_fornecedor = true, cadastra_transportadora = true,
         altera_transportadora = true;
    // Counts the openings, so a test can tell a new record from one left by the opening before.
    int aberturas = 0;

    // Copies the globals into the members. Four of them have the same name as the member, and
    // without the zx:: prefix those lines would assign the member to itself and record nothing.
    void le() {
        clientes = consulta_clientes;
        fornecedores = consulta_fornecedores;
        vendedores = consulta_vendedores;
        funcionarios = consulta_funcionarios;
        transportadoras = consulta_transportadoras;
        convenios = consulta_convenios;
        origem = origem_dados;
        cliente = cliente_selecionado;
        fornecedor = fornecedor_selecionado;
        cadastra_fornecedor = zx::cadastra_fornecedor;
        altera_fornecedor = zx::altera_fornecedor;
        cadastra_transportadora = zx::cadastra_transportadora;
        altera_transportadora = zx::altera_transportadora;
        ++aberturas;
    }
};

// A screen standing in for `nome` that records the state it opened with and closes.
struct TelaPessoa {
    // The factory captures this, so the object must stay where it was built and outlive its
    // registration; the destructor takes the screen out again. Two of these for one name must not
    // overlap.
    explicit TelaPessoa(const QString& nome) : nome_(nome) {
        registerScreen(nome, [this](QWidget* pai) -> std::unique_ptr<QDialog> {
            auto dlg = std::make_unique<QDialog>(pai);
            dlg->setObjectName(nome_);
            // The state is read while the screen is created, before it is shown. The timer closes
            // it once its event loop runs; a direct reject() at this point would come before the
            // dialog is open and would not end it. No answer is set, so the caller gets no choice.
            visto.le();
            QTimer::singleShot(0, dlg.get(), &QDialog::reject);
            return dlg;
        });
    }
    ~TelaPessoa() { unregisterScreen(nome_); }
    EstadoPessoa visto;

private:
    QString nome_;
};

// What another window leaves behind: lookup flags of other kinds, the till's data, a person
// selected and the supplier and carrier flags of a registration in progress.
void estadoDeixadoPorOutraJanela() {
    // Every flag is switched on and both selections are filled. Whatever the opening should have
    // cleared and did not is then visible in the recorded state. Persons 10 and 12 are those of
    // the fixture.
    consulta_clientes = consulta_fornecedores = consulta_vendedores = consulta_funcionarios =
        consulta_transportadoras = consulta_convenios = true;
    origem_dados = QStringLiteral("Frente Caixa");
    cliente_selecionado = 10;
    fornecedor_selecionado = 12;
    cadastra_fornecedor = altera_fornecedor = cadastra_transportadora = altera_transportadora = true;
}

// Each person filter's lookup lists its own kinds from the server, whatever another window left;
// F3 opens the registration with no person selected and no new/change flag but the filter's preset.
TEST_F(RelatorioTest, PersonFiltersOpenTheirLookupOnTheirKindsAndTheRegistrationCleared) {
    // Five person filters in one window, each with its own key and therefore its own controls. The
    // query is not run in this test, so their columns only have to be present in the declaration.
    DeclaracaoRelatorio decl;
    {
        RelPedidos base;
        decl = base.declaracao();
    }
    FiltroCodigo vendedor = filtroCliente();
    vendedor.chave = QStringLiteral("vendedor");
    vendedor.coluna_papel = "TIPO_VENDEDOR";
    vendedor.coluna = QStringLiteral("P.VENDEDOR");
    FiltroCodigo destinatario = filtroCliente();
    destinatario.chave = QStringLiteral("destinatario");
    // The role here is an expression over three columns. The kinds to list are therefore named in
    // tipos_pessoa, while the customer, seller and supplier filters set none and are expected to
    // list the kind of their role column.
    destinatario.coluna_papel = "IIF(TIPO_CLIENTE = '2' OR TIPO_FORNECEDOR = '2' OR TIPO_CONVENIO = '2', '2', '1')";
    destinatario.tipos_pessoa = {.clientes = true, .fornecedores = true, .convenios = true};
    FiltroCodigo fornecedor = filtroCliente();
    fornecedor.chave = QStringLiteral("fornecedor");
    fornecedor.coluna_papel = "TIPO_FORNECEDOR";
    // A step run before the registration opens. It is what makes the "fornecedor" case expect
    // cadastra_fornecedor to be on; the other cases expect it off.
    fornecedor.prepara_cadastro = prepara_cadastro_fornecedor;
    // This filter comes ready from the program with several kinds at once, and the last argument
    // gives it a key other than its default. Its registration opens without the supplier preset,
    // unlike that of the filter above.
    const FiltroCodigo credor = filtro_fornecedor_relatorio(QStringLiteral("Credor"), QStringLiteral("Credor"),
                                                            QStringLiteral("Credor"), QStringLiteral("P.CLIENTE"),
                                                            QStringLiteral("credor"));
    decl.codigos = {filtroCliente(), vendedor, destinatario, fornecedor, credor};
    RelPedidosDeclarados j(decl);
    Driver d(&j);
    TelaPessoa consulta(QStringLiteral("frmcons_pessoa"));
    TelaPessoa cadastro(QStringLiteral("frmcad_pessoa"));

    struct Caso {
        const char* chave;
        EstadoPessoa tipos;  // the six kinds
        bool cadastra_fornecedor;
    };
    const Caso casos[] = {
        {"cliente", {.clientes = true}, false},
        {"vendedor", {.vendedores = true}, false},
        {"destinatario", {.clientes = true, .fornecedores = true, .convenios = true}, false},
        {"fornecedor", {.fornecedores = true}, true},
        // The supplier field of the payables, cheque and expense reports registers a person plain.
        {"credor", {.fornecedores = true, .vendedores = true, .funcionarios = true, .transportadoras = true}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        const QString chave = QString::fromLatin1(c.chave);
        d.clica(QStringLiteral("cbfiltrar_") + chave);
        // The speed button, then F4 in the code field.
        for (bool tecla : {false, true}) {
            SCOPED_TRACE(tecla ? "F4" : "sb");
            // Dirtied anew before every opening, because the opening before has already cleaned
            // the state. Without this the second way in would pass without clearing anything.
            estadoDeixadoPorOutraJanela();
            // Opening exactly one screen more proves that the values compared below come from this
            // opening. The check is an assertion, since the comparisons mean nothing without it.
            const int antes = consulta.visto.aberturas;
            if (tecla) {
                d.foca(QStringLiteral("edt") + chave);
                d.tecla(Qt::Key_F4);
            } else {
                d.clica(QStringLiteral("sb") + chave);
            }
            ASSERT_EQ(consulta.visto.aberturas, antes + 1);
            const EstadoPessoa& v = consulta.visto;
            EXPECT_EQ(v.clientes, c.tipos.clientes);
            EXPECT_EQ(v.fornecedores, c.tipos.fornecedores);
            EXPECT_EQ(v.vendedores, c.tipos.vendedores);
            EXPECT_EQ(v.funcionarios, c.tipos.funcionarios);
            EXPECT_EQ(v.transportadoras, c.tipos.transportadoras);
            EXPECT_EQ(v.convenios, c.tipos.convenios);
            EXPECT_EQ(v.origem, QStringLiteral("Servidor"));
        }
        // The same leftovers for the registration. It has to open with both persons at 0 and the
        // four flags off, apart from the one that the filter presets.
        estadoDeixadoPorOutraJanela();
        const int antes = cadastro.visto.aberturas;
        d.foca(QStringLiteral("edt") + chave);
        d.tecla(Qt::Key_F3);
        ASSERT_EQ(cadastro.visto.aberturas, antes + 1);
        const EstadoPessoa& v = cadastro.visto;
        EXPECT_EQ(v.cliente, 0);
        EXPECT_EQ(v.fornecedor, 0);
        EXPECT_EQ(v.cadastra_fornecedor, c.cadastra_fornecedor);
        EXPECT_FALSE(v.altera_fornecedor);
        EXPECT_FALSE(v.cadastra_transportadora);
        EXPECT_FALSE(v.altera_transportadora);
        EXPECT_EQ(titulo_tela_atual, j.windowTitle());
        // Unticks the filter again, so each case works with a single open row.
        d.clica(QStringLiteral("cbfiltrar_") + chave);
    }
    // The leftovers were written into global variables. They are cleared at the end so that the
    // next test does not start with a person selected.
    limpa_selecao_pessoa();
}

// Codes kept as text: a nature typed through its mask, a state in any letters, an ICMS situation
// whose leading zero counts. Each is looked up and filtered as the text it is stored as.
TEST_F(RelatorioTest, TextKeyedFiltersAreLookedUpAndBoundAsText) {
    // The template may hold some of these codes already: each is written as the case needs it.
    executa("UPDATE OR INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, '5.102.01', 'VENDA NO ESTADO') MATCHING (EMPRESA, CADASTRO)");
    executa("UPDATE OR INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, '6.102.01', 'VENDA FORA DO ESTADO') MATCHING (EMPRESA, CADASTRO)");
    executa("UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO) VALUES ('SP', 'SAO PAULO') MATCHING (ESTADO)");
    executa("UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO) VALUES ('RJ', 'RIO DE JANEIRO') MATCHING (ESTADO)");
    executa("UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('060', 'COBRADO ANTERIORMENTE') MATCHING (CADASTRO)");
    // Both '060' and '60' are stored, with different descriptions. A lookup that went through a
    // number would make them one code, and the cases could no longer tell them apart.
    executa("UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('60', 'SEM O ZERO') MATCHING (CADASTRO)");
    executa("UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('000', 'INTEGRAL') MATCHING (CADASTRO)");
    // These codes must be unknown for the refused cases. The last one is what "5102" becomes under
    // the mask, with two blanks for the level left out.
    executa("DELETE FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = 'XX'");
    executa("DELETE FROM CAD_TRIBUTO_ICMS WHERE CADASTRO = '0'");
    executa("DELETE FROM CAD_NATUREZA_OPERACAO WHERE EMPRESA = 1 AND CADASTRO = '5.102.  '");
    // Invoice, nature, state, ICMS of its item.
    const struct {
        int numero;
        const char *natureza, *estado, *icms;
    } notas[] = {{1, "5.102.01", "SP", "060"}, {2, "6.102.01", "RJ", "000"}, {3, "5.102.01", "RJ", "60"}};
    for (const auto& n : notas) {
        const std::string numero = std::to_string(n.numero);
        // Each invoice gets one item, which carries the ICMS code. With a second item the join in
        // the query would list the invoice number twice.
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, EMISSAO, NATUREZA_OPERACAO_01, "
                "ESTADO_CLIENTE) VALUES (1, 1, " + numero + ", 'NF', '2026-03-10', '" + n.natureza + "', '" +
                n.estado + "')");
        executa("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, TRIBUTO_ICMS) VALUES (1, 1, " +
                numero + ", 1, '" + n.icms + "')");
    }
    // The key also names the two screens and serves as caption and subject, so messages read
    // "Atenção: estado não Informado". The key is set first, as the screen names are built from
    // it.
    const auto filtro = [](const char* chave, const char* tabela, const char* coluna) {
        FiltroCodigo f;
        f.chave = QString::fromLatin1(chave);
        f.legenda = f.rotulo = f.assunto = QString::fromLatin1(chave);
        f.tabela = tabela;
        f.tela_consulta = QStringLiteral("frmcons_") + f.chave;
        f.tela_cadastro = QStringLiteral("frmcad_") + f.chave;
        f.coluna = QString::fromLatin1(coluna);
        return f;
    };
    DeclaracaoRelatorio decl;
    decl.tela = QString::fromLatin1(kTelaRelatorio);
    decl.titulo = QStringLiteral("Relatório das Notas de Teste");
    decl.titulo_relatorio = QStringLiteral("Notas por Código de Texto");
    decl.alias = QStringLiteral("N");
    FiltroCodigo natureza = filtro("natureza_operacao", "CAD_NATUREZA_OPERACAO", "N.NATUREZA_OPERACAO_01");
    // The mask puts the points in, so the digits 510201 are looked up as 5.102.01. The text with
    // its points is what the table holds.
    natureza.mascara = QStringLiteral("#.###.##");
    FiltroCodigo estado = filtro("estado", "CAD_ALIQUOTA_ICMS_ESTADO", "N.ESTADO_CLIENTE");
    estado.por_empresa = false;
    // The state table keeps its code in ESTADO and its name in NOME_ESTADO. The other two filters
    // here set neither and are looked up by CADASTRO and DESCRICAO.
    estado.coluna_chave = "ESTADO";
    estado.campo_nome = "NOME_ESTADO";
    estado.chave_texto = true;
    // Two characters at most: "sp'" keeps its first two and is turned into SP, the same as "Sp".
    // What follows is cut off before any lookup.
    estado.tamanho = 2;
    FiltroCodigo icms = filtro("tributo_icms", "CAD_TRIBUTO_ICMS", "I.TRIBUTO_ICMS");
    icms.por_empresa = false;
    icms.chave_texto = true;
    icms.tamanho = 3;
    decl.codigos = {natureza, estado, icms};
    decl.colunas = {{QStringLiteral("Número"), "NUMERO", 70, report::Align::Right}};
    class RelNotas : public JanelaRelatorio {
    public:
        using JanelaRelatorio::JanelaRelatorio;

    protected:
        // The item is joined because one of the three filters works on its column. The parameter f
        // again brings its own WHERE.
        std::string consulta(const std::string& f) const override {
            return "SELECT N.NUMERO FROM MOV_NOTA_FISCAL_VENDA N JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON "
                   "(I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND I.NUMERO = N.NUMERO)" + f + " ORDER BY N.NUMERO";
        }
    } j(decl);
    Driver d(&j);

    struct Caso {
        const char* chave;
        const char* digitado;
        const char* mostrado;    // after leaving the field, the mask's blanks left out
        const char* descricao;
        std::vector<int> notas;  // "Filtrar" with this filter alone; none: refused
    };
    const Caso casos[] = {
        {"natureza_operacao", "510201", "5.102.01", "VENDA NO ESTADO", {1, 3}},
        {"natureza_operacao", "6a10201", "6.102.01", "VENDA FORA DO ESTADO", {2}},
        {"natureza_operacao", "5102", "..", "", {}},
        {"estado", "rj", "RJ", "RIO DE JANEIRO", {2, 3}},
        {"estado", "Sp", "SP", "SAO PAULO", {1}},
        {"estado", "sp'", "SP", "SAO PAULO", {1}},  // two letters at most
        {"estado", "XX", "", "", {}},
        {"tributo_icms", "060", "060", "COBRADO ANTERIORMENTE", {1}},
        {"tributo_icms", "60", "60", "SEM O ZERO", {3}},
        {"tributo_icms", "000", "000", "INTEGRAL", {2}},
        {"tributo_icms", "0", "", "", {}},
    };
    // The unknown nature "5102" empties the field, and of the mask only the two points remain once
    // the blanks are removed, hence "..". An empty list of invoices marks a case that "Filtrar"
    // has to refuse.
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.chave << " " << c.digitado);
        const QString chave = QString::fromLatin1(c.chave);
        const QString campo = QStringLiteral("edt") + chave;
        d.clica(QStringLiteral("cbfiltrar_") + chave);
        d.digita(campo, QString::fromLatin1(c.digitado));
        d.tecla(Qt::Key_Tab);
        EXPECT_EQ(d.controle<QLineEdit>(campo)->displayText().remove(u' '), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_") + chave), QString::fromUtf8(c.descricao));
        if (c.notas.empty()) {
            // The code is typed again because leaving the field has emptied it. "Filtrar" must
            // then refuse it by its own check and not merely because the field was empty already.
            d.digita(campo, QString::fromLatin1(c.digitado));
            EXPECT_TRUE(test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
            EXPECT_EQ(test::mensagens(),
                      QStringList{QStringLiteral("Atenção: ") + chave +
                                  QStringLiteral(" não Informado. Preencha o Campo para Continuar...")});
            EXPECT_EQ(d.focado(), campo);
        } else {
            EXPECT_EQ(test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                                       {[](Driver& p) { p.clica(QStringLiteral("btnsair")); }}),
                      QStringList{QStringLiteral("frmDestino")});
            // Invoices 1 and 3 share a nature and 2 and 3 a state, so each filter gives its own
            // combination. With '060' and '60' exactly one invoice answers each, which shows that
            // the zero counts in the query too.
            EXPECT_EQ(numeros(j.query1()), c.notas);
            // The band shows the code as stored; the condition only names its parameter.
            EXPECT_EQ(complemento_filtro_relatorio, QString::fromLatin1(c.mostrado) + QChar(13));
            EXPECT_FALSE(filtro_relatorio.contains(QString::fromLatin1(c.mostrado)));
            // The condition holds the key in capitals as a parameter name and not the value. That
            // the query still finds the right invoices shows the value was bound as text.
            EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral(":") + chave.toUpper()));
        }
        // Unticked again, because the next case expects its filter to be the only one applied.
        d.clica(QStringLiteral("cbfiltrar_") + chave);
    }

    // A lookup answers the text code; leaving it without a choice keeps the field as it was.
    d.clica(QStringLiteral("cbfiltrar_estado"));
    {
        test::TelaSubstituta consulta(QStringLiteral("frmcons_estado"), 0, QStringLiteral("RJ"));
        d.clica(QStringLiteral("sbestado"));
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtestado")), QStringLiteral("RJ"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_estado")), QStringLiteral("RIO DE JANEIRO"));
    {
        test::TelaSubstituta consulta(QStringLiteral("frmcons_estado"));
        d.foca(QStringLiteral("edtestado"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("RIO DE JANEIRO"));
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtestado")), QStringLiteral("RJ"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_estado")), QStringLiteral("RIO DE JANEIRO"));
}

// A date with the time of day: the range takes the first day from midnight and the last one
// whole, up to the next midnight, excluded.
TEST_F(RelatorioTest, ATimestampRangeTakesTheLastDayWhole) {
    // The rows sit on both sides of each limit. Firebird keeps a timestamp to a ten-thousandth of
    // a second, so .9999 is the last moment of a day: a range that ended at 23:59:59 would lose
    // row 5.
    const struct {
        int numero;
        const char* momento;
    } recebimentos[] = {
        {1, "2026-02-28 23:59:59.9999"}, {2, "2026-03-01 00:00:00"}, {3, "2026-03-15 12:00:00"},
        {4, "2026-03-31 23:59:59"},      {5, "2026-03-31 23:59:59.9999"}, {6, "2026-04-01 00:00:00"},
    };
    for (const auto& r : recebimentos) {
        executa("INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, DATA_HORA_GRAVACAO) VALUES (1, " +
                std::to_string(r.numero) + ", '" + r.momento + "')");
    }
    DeclaracaoRelatorio decl;
    decl.tela = QString::fromLatin1(kTelaRelatorio);
    decl.titulo = QStringLiteral("Relatório dos Recebimentos de Teste");
    decl.titulo_relatorio = QStringLiteral("Recebimentos");
    decl.alias = QStringLiteral("R");
    FiltroData data;
    data.legenda = QStringLiteral("Filtrar pela Gravação");
    data.rotulo = QStringLiteral("Gravação");
    data.coluna = QStringLiteral("R.DATA_HORA_GRAVACAO");
    // Tells the frame that the column has a time of day. A plain comparison with the last date
    // would end at its midnight and take nothing of that day after the first moment.
    data.carimbo_tempo = true;
    decl.datas = {data};
    decl.colunas = {{QStringLiteral("Número"), "NUMERO", 70, report::Align::Right}};
    class RelRecebimentos : public JanelaRelatorio {
    public:
        using JanelaRelatorio::JanelaRelatorio;

    protected:
        std::string consulta(const std::string& f) const override {
            return "SELECT R.NUMERO FROM MOV_RECEBIMENTO_MERCADORIA R" + f + " ORDER BY R.NUMERO";
        }
    } j(decl);
    Driver d(&j);
    d.clica(QStringLiteral("cbfiltrar_data"));
    struct Caso {
        const char *inicial, *final_;
        std::vector<int> numeros;
    };
    const Caso casos[] = {
        {"01/03/2026", "31/03/2026", {2, 3, 4, 5}},
        {"31/03/2026", "31/03/2026", {4, 5}},
        {"28/02/2026", "28/02/2026", {1}},
        {"01/04/2026", "30/04/2026", {6}},
        {"15/03/2026", "14/03/2026", {}},  // reversed: empty
    };
    // For 31/03 alone the range runs from 31/03 at midnight up to, but not including, 01/04 at
    // midnight. Rows 4 and 5 are in, row 6 at exactly 00:00:00 is out.
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.inicial << " " << c.final_);
        d.digita(QStringLiteral("edtdata_inicial"), QString::fromLatin1(c.inicial));
        d.digita(QStringLiteral("edtdata_final"), QString::fromLatin1(c.final_));
        test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                         {[](Driver& p) { p.clica(QStringLiteral("btnsair")); }});
        EXPECT_EQ(numeros(j.query1()), c.numeros);
        // The reversed range is no error of its own: the query runs, finds nothing and gives the
        // one message of an empty report. In the other cases the dialog opens and is left.
        EXPECT_EQ(test::mensagens().size(), c.numeros.empty() ? 1 : 0);
        // The band repeats the days as they were typed. The extra day used to close the range must
        // not show up in the printed text.
        EXPECT_EQ(valores_filtro_relatorio,
                  QStringLiteral(" %1 à %2").arg(QString::fromLatin1(c.inicial), QString::fromLatin1(c.final_)) + QChar(13));
    }
}

// The report's copies maximum reaches the destination dialog.
TEST_F(RelatorioTest, TheCopiesMaximumReachesTheDestinationDialog) {
    // One order is needed, as the destination dialog does not open for an empty result.
    pedido(1, 10, "10/03/2026", 5);
    DeclaracaoRelatorio decl;
    {
        RelPedidos base;
        decl = base.declaracao();
    }
    decl.maximo_copias = 3;
    RelPedidosDeclarados j(decl);
    Driver d(&j);
    QString copias;
    test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }, {[&](Driver& p) {
                         // Four copies are above the limit of three. On leaving the field the
                         // number goes back to 1, and the message names the limit. The text is
                         // copied inside the answer, because the dialog is closed by the time
                         // comJanelas() returns.
                         p.digita(QStringLiteral("edtquantidade_copias"), QStringLiteral("4"));
                         p.tecla(Qt::Key_Tab);
                         copias = p.texto(QStringLiteral("edtquantidade_copias"));
                         p.clica(QStringLiteral("btnsair"));
                     }});
    EXPECT_EQ(copias, QStringLiteral("1"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: O número máximo de cópias permitidas é de 3 cópias.")});
}

TEST_F(RelatorioTest, FiltrarStopsAtTheFirstBadFilterWithItsMessage) {
    pedido(1, 10, "05/03/2026", 10);
    RelPedidos j;
    Driver d(&j);
    // A ticked code filter left empty.
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    // The box is ticked and no code typed. "Filtrar" must stop before any query, so the order
    // stored above does not lead to a dialog.
    QStringList abertas = test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: Cliente não Informado. Preencha o Campo para Continuar...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtcliente"));

    // Pasted text never reaches the SQL: it looks up as no customer.
    auto* e = d.controle<QLineEdit>(QStringLiteral("edtcliente"));
    // setText() puts the text in as it is, without the key handling that drops letters. The code
    // has to be checked again by "Filtrar" itself.
    e->setText(QStringLiteral("1 OR 1=1"));
    // Emptied first, so that the check further down sees only what this click may have written.
    filtro_relatorio.clear();
    abertas = test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: Cliente não Informado. Preencha o Campo para Continuar...")});
    EXPECT_FALSE(filtro_relatorio.contains(QStringLiteral("OR")));

    // A bad date comes first in the screen's order.
    d.clica(QStringLiteral("cbfiltrar_data"));
    // Two filters are bad now, the date and the customer that still holds the pasted text. The
    // message is about the date, as the date ranges are checked ahead of the code filters, and
    // checking stops at the first failure.
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("31/02/2026"));
    test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: Data Inicial não Informado ou Inválido. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));

    // Unticked filters are ignored whatever their edits hold; a reversed range is empty.
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    // The customer filter is unticked but its edit still has the pasted text, and that must not
    // matter. Both dates are valid although reversed, so the result is the empty-report message
    // and not a date message.
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("31/12/2026"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("01/01/2026"));
    abertas = test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...")});
}

TEST_F(RelatorioTest, PreviewSavedAsPdfShowsTheStandardPage) {
    // Odd numbers go to customer 10 and even ones to 11; the first 180 orders are in March and the
    // rest in May. Customer 10 in March thus has 90 orders of 10.25, which makes 922.50. The
    // number is also large enough for a second page.
    for (int i = 1; i <= 200; ++i) {
        pedido(i, i % 2 ? 10 : 11, i <= 180 ? "10/03/2026" : "10/05/2026", 10.25);
    }
    RelPedidos j;
    Driver d(&j);
    d.clica(QStringLiteral("cbfiltrar_data"));
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/03/2026"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/03/2026"));
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("10"));
    const QString pdf = dir.filePath(QStringLiteral("visualizado.pdf"));
    const QStringList abertas = test::comJanelas(
        [&] { d.clica(QStringLiteral("btnfiltrar")); },
        {destino("rbVideo", "Carta"),
         [&](Driver& p) { static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf); }});
    // The names show the sequence: the destination dialog first and the preview after it, and no
    // further window.
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmvisualizacao_relatorio")}));
    const QString texto = report::testing::pdfText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("COMERCIAL MODELO LTDA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relação dos Pedidos de Venda")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página..: 2")));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Emissão ==>\\s+01/03/2026 à 31/03/2026"))));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Cliente ==>\\s+10\\s+- ANA CLIENTE"))));
    EXPECT_FALSE(texto.contains(QStringLiteral("BRUNO")));
    // 90 orders of customer 10 in March (pdftotext joins the two blanks of the label), counted
    // over both pages.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\b90 Pedidos\\b"))));
    // The total belongs to the filtered orders only. All 200 orders would give 2,050.00, so a
    // filter that was not applied shows up here as well as in the count.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. ==>\\s+922,50"))));
    // The letter size is 612 by 792 points and comes from the paper chosen in the dialog, as the
    // company's default in this fixture is A4. Only the first 20 characters are compared, which
    // leaves the rest of the tool's wording out.
    EXPECT_EQ(report::testing::pdfInfo(pdf, QStringLiteral("Page size")).left(20),
              QStringLiteral("612 x 792 pts (lette"));
}

// A date filter whose list chooses the date: the column filtered and the band's label follow the
// choice; ticking the box and "Limpar" propose the declared kind.
TEST_F(RelatorioTest, TheDateKindListChoosesTheColumnAndTheLabel) {
    pedido(1, 10, "05/03/2024", 7);   // due 30 days later: 04/04/2024
    pedido(2, 11, "20/04/2024", 11);  // due 20/05/2024
    DeclaracaoRelatorio decl;
    {
        RelPedidos base;
        decl = base.declaracao();
    }
    // Each entry holds the text in the list, the column or expression to filter and the label for
    // the band. The due date is computed from the issue date, so a choice may be any expression
    // the condition can hold.
    decl.datas[0].tipos = {{QStringLiteral("Emissão"), QStringLiteral("P.EMISSAO"), QStringLiteral("Emissão")},
                           {QStringLiteral("Vencimento"), QStringLiteral("DATEADD(30 DAY TO P.EMISSAO)"),
                            QStringLiteral("Vencimento")}};
    // Index into the list above, counted from zero: 1 is "Vencimento". Taking the second entry
    // shows that the default is honoured and not just the first entry used.
    decl.datas[0].tipo_padrao = 1;
    RelPedidosDeclarados j(decl);
    Driver d(&j);
    EXPECT_FALSE(d.visivel(QStringLiteral("cbfiltro")));
    d.clica(QStringLiteral("cbfiltrar_data"));
    EXPECT_TRUE(d.visivel(QStringLiteral("cbfiltro")));
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltro"));
    auto* tipo = d.controle<QComboBox>(QStringLiteral("cbfiltro"));
    EXPECT_EQ(tipo->currentText(), QStringLiteral("Vencimento"));
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/04/2024"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("30/04/2024"));
    struct Caso {
        const char* tipo;
        int numero;
        const char* rotulo;
    };
    static const Caso casos[] = {{"Vencimento", 1, "Vencimento ==>"}, {"Emissão", 2, "Emissão ==>"}};
    // The same range, April 2024, is used for both kinds. By due date it holds order 1, due on
    // 04/04; by issue date it holds order 2, issued on 20/04. One wrong column would swap the two
    // results.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        tipo->setCurrentText(QString::fromUtf8(c.tipo));
        test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                         {[](Driver& p) { p.clica(QStringLiteral("btnsair")); }});
        ASSERT_EQ(j.query1().recordCount(), 1);
        EXPECT_EQ(j.query1().fieldByName("NUMERO").asInteger(), c.numero);
        EXPECT_EQ(rotulos_filtro_relatorio, QString::fromUtf8(c.rotulo) + QChar(13));
    }
    // The loop ended on "Emissão", so "Limpar" really has to change the list back to the declared
    // kind before hiding it.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(tipo->currentText(), QStringLiteral("Vencimento"));
    EXPECT_FALSE(d.visivel(QStringLiteral("cbfiltro")));
}

TEST_F(RelatorioTest, PrinterDestinationsPrintOnTheChosenPaper) {
    pedido(1, 10, "10/03/2026", 5);
    RelPedidos j;
    Driver d(&j);
    // With an output file set, the printer destination writes a PDF there. The test can read the
    // result and needs no printer.
    impressora_relatorios.outputFile = dir.filePath(QStringLiteral("impresso.pdf"));
    test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }, {destino("rbImpressora", "Folha A4")});
    EXPECT_TRUE(report::testing::pdfText(impressora_relatorios.outputFile).contains(QStringLiteral("G.E.R.A.L. ==>")));
    EXPECT_TRUE(report::testing::pdfInfo(impressora_relatorios.outputFile, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));

    // Destination 3: the printer set-up, then the print; set-up left, nothing printed.
    int configuracoes = 0;
    const QString configurado = dir.filePath(QStringLiteral("configurado.pdf"));
    // Stands in for the printer set-up. The first call answers with options that print to a file
    // of their own, the second answers nothing, as when the set-up is left. It refers to local
    // variables and is cleared by the next SetUp().
    configura_impressora_relatorios = [&](QWidget*) -> std::optional<report::PrintOptions> {
        ++configuracoes;
        report::PrintOptions o;
        o.outputFile = configurado;
        return configuracoes == 1 ? std::optional(o) : std::nullopt;
    };
    const auto comConfiguracao = [](Driver& dd) {
        dd.clica(QStringLiteral("rbImpressora"));
        dd.clica(QStringLiteral("cbConfigurar"));
        dd.clica(QStringLiteral("btnok"));
    };
    test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }, {comConfiguracao});
    EXPECT_TRUE(QFile::exists(configurado));
    // The file of the first run is removed, so finding none after the second run proves that
    // nothing was printed. The count of two shows that the set-up was asked for both times.
    QFile::remove(configurado);
    test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }, {comConfiguracao});
    EXPECT_EQ(configuracoes, 2);
    EXPECT_FALSE(QFile::exists(configurado));

    // Leaving the dialog prints nothing.
    QFile::remove(impressora_relatorios.outputFile);
    // The first print of this test left its file behind; it is removed for the same reason before
    // the dialog is left.
    test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }, {[](Driver& dd) { dd.clica(QStringLiteral("btnsair")); }});
    EXPECT_FALSE(QFile::exists(impressora_relatorios.outputFile));
}

TEST_F(RelatorioTest, TextModeGoesToLpt1InThePrintersFont) {
    pedido(1, 10, "10/03/2026", 5);
    RelPedidos j;
    Driver d(&j);
    // The port name is a global that can hold a file path, so the bytes sent to the printer can be
    // read back. It is cleared at the end to keep later tests from writing there.
    porta_lpt1 = dir.filePath(QStringLiteral("lpt1.prn"));
    test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }, {[](Driver& dd) {
                         dd.clica(QStringLiteral("rbImpressora"));
                         dd.clica(QStringLiteral("cbdos"));
                         dd.clica(QStringLiteral("btnok"));
                     }});
    QFile f(porta_lpt1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_TRUE(b.startsWith("\x1B@"));
    EXPECT_TRUE(b.contains("COMERCIAL MODELO LTDA"));
    // The caption has two blanks here. In text taken from a PDF the same caption is matched more
    // loosely, because the extraction joins them.
    EXPECT_TRUE(b.contains("T.O.T.A.L.  G.E.R.A.L. ==>"));
    porta_lpt1.clear();
}

TEST_F(RelatorioTest, GridWindowStoresRoundedAmountsAndSumsThem) {
    // The amounts have more than two decimals on purpose. They round to 12.35, 12.35 and 1.01,
    // together 25.71; rounding only the sum of the raw amounts, 25.6962, would give 25.70.
    pedido(1, 10, "10/03/2026", 12.3456);
    pedido(2, 10, "11/03/2026", 12.3456);
    pedido(3, 11, "11/03/2026", 1.005);
    RelClientes j;
    Driver d(&j);
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
    // Nothing filtered yet: "Imprimir" says so and opens no dialog.
    EXPECT_TRUE(test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }).isEmpty());
    // The message is read here, which also removes it, so the check after "Filtrar" can demand an
    // empty list.
    EXPECT_EQ(test::mensagens().size(), 1);

    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/03/2026"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/03/2026"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The progress window is a global pointer that must be null again once the table is filled;
    // otherwise the bar would still be open over the report.
    EXPECT_EQ(frmbarra_progresso, nullptr);
    ASSERT_EQ(j.tbtemp().recordCount(), 2);
    j.tbtemp().first();
    EXPECT_EQ(j.tbtemp().fieldByName("CLIENTE").asInteger(), 10);
    EXPECT_DOUBLE_EQ(j.tbtemp().fieldByName("TOTAL").asFloat(), 24.70);
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_total")), QStringLiteral("25,71"));
    // After "Filtrar" the focus is in the grid, and its model shows the two merged rows and not
    // the three orders.
    EXPECT_EQ(d.focado(), QStringLiteral("dbtemp"));
    EXPECT_EQ(d.controle<QTableView>(QStringLiteral("dbtemp"))->model()->rowCount(), 2);

    // Prints from the filled table. Afterwards the grid must still have its model, so printing may
    // detach it for a while but has to put it back.
    impressora_relatorios.outputFile = dir.filePath(QStringLiteral("grade.pdf"));
    test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {destino("rbImpressora", "Folha A4")});
    EXPECT_TRUE(report::testing::pdfText(impressora_relatorios.outputFile)
                    .contains(QRegularExpression(QStringLiteral("G\\.E\\.R\\.A\\.L\\. ==>\\s+25,71"))));
    EXPECT_NE(d.controle<QTableView>(QStringLiteral("dbtemp"))->model(), nullptr);
}

TEST_F(RelatorioTest, ADatabaseErrorClosesTheProgressWindow) {
    RelClientes j;
    Driver d(&j);
    // The dates typed next have to be valid, as a bad range would stop "Filtrar" before the
    // failing query is reached and the test would prove nothing.
    j.falha_banco = true;
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/03/2026"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/03/2026"));
    // The handler swallows the database exception for this one click and is taken away right after
    // it. What is tested is that the progress window is closed on the way out of the failure too.
    ui::Janela::defineTratadorErros([](const std::exception&) {});
    d.clica(QStringLiteral("btnfiltrar"));
    ui::Janela::defineTratadorErros(nullptr);
    EXPECT_EQ(frmbarra_progresso, nullptr);
}


// Customers one per line (path C) under a declaration a case changes; the limit is the column a
// case may sum.
class RelPessoas : public JanelaRelatorio {
public:
    // The declaration comes from declaracaoPessoas(), changed by the test. The class itself adds
    // only the query.
    explicit RelPessoas(DeclaracaoRelatorio d) : JanelaRelatorio(std::move(d)) {}

protected:
    // LIMITE is an alias, and the declared column refers to it by that name. The declaration has
    // no filter at all and the text still continues with AND, so the frame must give a WHERE in
    // that case too. Person 12 of the fixture is left out by the role.
    std::string consulta(const std::string& filtro) const override {
        return "SELECT CL.CADASTRO, CL.NOME, CL.CLI_LIMITE_DEBITO_CREDIARIO LIMITE FROM CAD_PESSOA CL" + filtro +
               " AND CL.TIPO_CLIENTE = '2' ORDER BY CL.CADASTRO";
    }
};

DeclaracaoRelatorio declaracaoPessoas() {
    // The limit is the third column and starts without a sum. The summary test switches it on by
    // its index, 2, so the sequence of the columns matters.
    DeclaracaoRelatorio d;
    d.tela = QString::fromLatin1(kTelaRelatorio);
    d.titulo = QStringLiteral("Relatório das Pessoas de Teste");
    d.titulo_relatorio = QStringLiteral("Relação de Pessoas");
    d.alias = QStringLiteral("CL");
    d.colunas = {{QStringLiteral("Cadastro"), "CADASTRO", 70, report::Align::Right},
                 {QStringLiteral("Nome"), "NOME", 300},
                 {QStringLiteral("Limite"), "LIMITE", 100, report::Align::Right, QStringLiteral(",0.00")}};
    return d;
}

// The preview of "Filtrar" saved as a PDF, read back.
QString imprimeFiltrado(Driver& d, const QString& pdf) {
    // A file left by an earlier call is removed first. If no preview opens, the result is an empty
    // string and not the text of the case before, and the callers assert that it is not empty.
    QFile::remove(pdf);
    // The paper is left at the default of the company. The PDF is written while the preview is
    // open, as its window is gone once comJanelas() returns.
    test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                     {[](Driver& p) {
                          p.clica(QStringLiteral("rbVideo"));
                          p.clica(QStringLiteral("btnok"));
                      },
                      [&](Driver& p) { static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf); }});
    return QFile::exists(pdf) ? report::testing::pdfText(pdf) : QString();
}

// The summary prints the rows counted with the declared noun, the grand total over the summed
// columns, or both; the grand total's caption only above figures.
TEST_F(RelatorioTest, TheSummaryPrintsTheCountTheGrandTotalOrBoth) {
    // Ten more customers beside the two of every case, each with a limit.
    double limites = 0;
    // The first two turns use customers 10 and 11 of the fixture, the other ten create 22 to 31.
    // The limits are 100.25 times 1 to 12, so the total is 100.25 × 78 = 7,819.50. Quarters are
    // exact in binary, so adding them brings no rounding error.
    for (int i = 0; i < 12; ++i) {
        const int codigo = i < 2 ? 10 + i : 20 + i;
        const double limite = 100.25 * (i + 1);
        if (i >= 2) {
            pessoa(codigo, ("CLIENTE " + std::to_string(codigo)).c_str(), "2");
        }
        executa("UPDATE CAD_PESSOA SET CLI_LIMITE_DEBITO_CREDIARIO = " + std::to_string(limite) +
                " WHERE CADASTRO = " + std::to_string(codigo));
        limites += limite;
    }
    struct Caso {
        const char* contagem;
        bool soma;
    };
    const Caso casos[] = {{"Clientes", false}, {"Clientes", true}, {"", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.contagem << " " << c.soma);
        // Built anew for each case, so that a noun or a sum set by one does not carry over to the
        // next.
        DeclaracaoRelatorio decl = declaracaoPessoas();
        decl.contagem = QString::fromLatin1(c.contagem);
        decl.colunas[2].soma = c.soma;
        RelPessoas j(decl);
        Driver d(&j);
        const QString texto = imprimeFiltrado(d, dir.filePath(QStringLiteral("pessoas.pdf")));
        ASSERT_FALSE(texto.isEmpty());
        // An empty noun means no count line. The comparison asks for the line when there is a noun
        // and for its absence when there is none.
        EXPECT_EQ(texto.contains(test::linha_impressa({QStringLiteral("12 Clientes")})), *c.contagem != 0) << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("Clientes")), *c.contagem != 0);
        EXPECT_EQ(texto.contains(test::linha_impressa({QStringLiteral("T.O.T.A.L. G.E.R.A.L. ==>"), test::reais(limites)},
                                                     true)),
                  c.soma);
        // With nothing summed, not even the caption of the grand total may appear; a caption
        // without figures would fail here.
        EXPECT_EQ(texto.contains(QStringLiteral("G.E.R.A.L")), c.soma);
    }
}

// Orders grouped by customer when " Agrupar por " says so, under the filter band's own caption.
class RelPedidosAgrupados : public JanelaRelatorio {
public:
    // Starts from the declaration of RelPedidos and adds an option group and a caption for the
    // filter band. The temporary window is closed in its block before the base constructor of this
    // one runs.
    RelPedidosAgrupados()
        : JanelaRelatorio([] {
              DeclaracaoRelatorio d;
              {
                  RelPedidos base;
                  d = base.declaracao();
              }
              d.opcoes.push_back({QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false,
                                  {{QStringLiteral("cbagrupar_cliente"), QStringLiteral("Cliente"), true}}});
              d.rotulo_filtro = QStringLiteral("Filtro ==>");
              return d;
          }()) {}

protected:
    // The customer is the first sort key because a group ends when its field changes. In number
    // order the customers of the test alternate, and customer 10 would get several short groups.
    // P.CLIENTE is selected as the grouping needs the field.
    std::string consulta(const std::string& filtro) const override {
        return "SELECT P.NUMERO, P.EMISSAO, P.CLIENTE, C.NOME, P.TOTAL_PEDIDO FROM MOV_PEDIDO_VENDA P "
               "JOIN CAD_PESSOA C ON C.CADASTRO = P.CLIENTE" + filtro + " ORDER BY P.CLIENTE, P.NUMERO";
    }
    // Chooses the layout for each print. The standard page is built in both cases and the group
    // bands are added only when the box is ticked, so the two layouts cannot drift apart in their
    // columns or summary.
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        auto r = pagina_padrao(declaracao().colunas, false, papel, declaracao().contagem);
        if (marcada(QStringLiteral("cbagrupar_cliente"))) {
            GrupoRelatorio g;
            g.nome = QStringLiteral("cliente");
            g.campo = QStringLiteral("CLIENTE");
            g.cabecalho = {{QStringLiteral("Cliente"), "CLIENTE", 60, report::Align::Right},
                           {QStringLiteral("Nome"), "NOME", 300}};
            // Evaluated while the report runs, so the footer takes the name from the data of its
            // own group. The count and the sums of the footer restart with each customer.
            g.rotulo = [](report::Context& c) { return c.text(QStringLiteral("NOME")) + QStringLiteral(" ==>"); };
            g.contagem = QStringLiteral("Pedidos");
            agrupa_pagina(*r, declaracao().colunas, g);
        }
        return r;
    }
};

// Each group's footer counts and sums its own orders under the name its header printed; the
// summary counts them all. Unticked, the plain layout runs: no group lines at all.
TEST_F(RelatorioTest, GroupFootersCountTheirOwnRowsAndAnOptionChoosesTheLayout) {
    struct Pedido {
        int numero, cliente;
        double total;
    };
    // Customer 10 has three orders that sum to 31.60 and customer 11 two that sum to 10.25,
    // together 41.85. The numbers alternate between the customers, so a footer that counted across
    // groups would be noticed.
    const Pedido pedidos[] = {{1, 10, 10.50}, {2, 11, 7.25}, {3, 10, 20.00}, {4, 10, 1.10}, {5, 11, 3.00}};
    for (const Pedido& p : pedidos) {
        pedido(p.numero, p.cliente, "10/03/2026", p.total);
    }
    const std::pair<int, QString> clientes[] = {{10, QStringLiteral("ANA CLIENTE")}, {11, QStringLiteral("BRUNO CLIENTE")}};
    RelPedidosAgrupados j;
    Driver d(&j);
    for (bool agrupado : {true, false}) {
        SCOPED_TRACE(agrupado);
        // Set directly and not by a click, so the state does not depend on whether the box was
        // ticked before.
        d.controle<QCheckBox>(QStringLiteral("cbagrupar_cliente"))->setChecked(agrupado);
        const QString texto = imprimeFiltrado(d, dir.filePath(QStringLiteral("agrupado.pdf")));
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_TRUE(texto.contains(test::linha_impressa({QStringLiteral("Filtro ==>")})));
        EXPECT_FALSE(texto.contains(QStringLiteral("Opções de Filtro")));
        double geral = 0;
        for (const auto& [cliente, nome] : clientes) {
            int n = 0;
            double soma = 0;
            for (const Pedido& p : pedidos) {
                if (p.cliente == cliente) {
                    ++n;
                    soma += p.total;
                }
            }
            geral += soma;
            // The figures expected are worked out from the table above and not written out, so an
            // order can be added without changing the checks. The count, the customer's name and
            // the sum must stand on one printed line.
            const QRegularExpression rodape = test::linha_impressa(
                {QStringLiteral("%1 Pedidos").arg(n), nome + QStringLiteral(" ==>"), test::reais(soma)}, true);
            EXPECT_EQ(texto.contains(rodape), agrupado) << texto.toStdString();
            EXPECT_EQ(texto.contains(test::linha_impressa({QString::number(cliente), nome}, true)), agrupado);
        }
        // The summary is the same under both layouts: five orders and the sum of all of them.
        EXPECT_TRUE(texto.contains(test::linha_impressa({QStringLiteral("5 Pedidos")})));
        EXPECT_TRUE(texto.contains(
            test::linha_impressa({QStringLiteral("T.O.T.A.L. G.E.R.A.L. ==>"), test::reais(geral)}, true)));
    }
    // Without a caption of its own, the band says "Opções de Filtro ==>".
    RelPedidos simples;
    // A window whose declaration sets no caption, to show that the one used above was not simply
    // the default.
    Driver ds(&simples);
    EXPECT_TRUE(imprimeFiltrado(ds, dir.filePath(QStringLiteral("simples.pdf"))).contains(QStringLiteral("Opções de Filtro ==>")));
}

// The chart field takes digits and "." and refuses anything else with a beep; what is typed
// is kept and looked up with the blanks of the levels left empty.
TEST_F(RelatorioTest, TheChartFieldTakesDigitsAndPointsAndKeepsTheEmptyLevels) {
    executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES "
            "(1, '01.  .  .  .   ', 'TESTE ATIVO', 'Sintético')");
    RelContas j;
    Driver d(&j);
    d.clica(QStringLiteral("cbfiltrar_plano_contas"));
    int bipes = 0;
    // Counts the refused keys in place of the beep. The handler refers to a local counter, so it
    // is set back to null before the test ends.
    tecla_recusada_relatorio = [&bipes] { ++bipes; };
    auto* e = d.controle<QLineEdit>(QStringLiteral("edtplano_contas"));
    struct Caso {
        Qt::Key tecla;
        const char* mostrado;
        int bipes;
    };
    const Caso casos[] = {
        {Qt::Key_0, "0 .  .  .  .   ", 0},
        {Qt::Key_1, "01.  .  .  .   ", 0},
        {Qt::Key_Period, "01.  .  .  .   ", 0},
        {Qt::Key_A, "01.  .  .  .   ", 1},
    };
    d.foca(QStringLiteral("edtplano_contas"));
    // Puts the cursor at the start without selecting anything, so the keys below fill the mask
    // from its first position.
    e->home(false);
    // The keys build on one another, so the cases must stay in this sequence. A point after a full
    // level changes nothing and is accepted without a beep, while the letter leaves the text alone
    // and beeps once.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mostrado);
        bipes = 0;
        d.tecla(c.tecla);
        EXPECT_EQ(e->displayText(), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(bipes, c.bipes);
    }
    tecla_recusada_relatorio = nullptr;
    // "01" with the lower levels blank is the stored account.
    d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01"));
    d.tecla(Qt::Key_Return);
    // The levels left empty stay as blanks, and the code with its blanks is the stored key, so two
    // digits are enough to find the account.
    EXPECT_EQ(e->displayText(), QStringLiteral("01.  .  .  .   "));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_plano_contas")), QStringLiteral("TESTE ATIVO"));
    EXPECT_EQ(test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                               {[](Driver& p) { p.clica(QStringLiteral("btnsair")); }}),
              QStringList{QStringLiteral("frmDestino")});
    ASSERT_EQ(j.query1().recordCount(), 1);
    EXPECT_EQ(j.query1().fieldByName("CADASTRO").asString(), QStringLiteral("01.  .  .  .   "));
}

// An account stands for the accounts under it: a synthetic one from its code up to its first
// empty level and all below filled with nines, an analytic one (or one at the last level) alone.
TEST_F(RelatorioTest, AnAccountFiltersTheRangeUnderIt) {
    // Accounts in and around the ranges: siblings such as 01.02.04, the highest code under 01, and
    // the next top account 02, which no case may list. One account at the last level is synthetic
    // and must still stand for itself alone.
    const std::pair<const char*, const char*> contas[] = {
        {"01.  .  .  .   ", "Sintético"}, {"01.01.  .  .   ", "Sintético"}, {"01.02.  .  .   ", "Sintético"},
        {"01.02.03.  .   ", "Sintético"}, {"01.02.03.04.   ", "Sintético"}, {"01.02.03.04.005", "Analítico"},
        {"01.02.03.04.006", "Analítico"}, {"01.02.03.04.007", "Sintético"}, {"01.02.03.05.   ", "Sintético"},
        {"01.02.03.05.001", "Analítico"}, {"01.02.04.  .   ", "Sintético"}, {"01.99.99.99.999", "Analítico"},
        {"02.  .  .  .   ", "Sintético"}, {"02.01.  .  .   ", "Sintético"},
    };
    for (const auto& [codigo, tipo] : contas) {
        db::Statement st(banco(), "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES (1, :C, :D, :T)");
        st.param("C") = QString::fromLatin1(codigo);
        // The description starts with TESTE because RelContas lists no other accounts.
        st.param("D") = QStringLiteral("TESTE ") + QString::fromLatin1(codigo);
        st.param("T") = QString::fromUtf8(tipo);
        st.execute();
    }
    DeclaracaoRelatorio decl = declaracaoContas();
    // Replaces the filter that declaracaoContas() has limited to one account by the one that
    // covers the range.
    decl.codigos = {filtro_plano_contas_relatorio(QStringLiteral("PC.CADASTRO"))};
    RelContas j(decl);
    Driver d(&j);
    d.clica(QStringLiteral("cbfiltrar_plano_contas"));
    struct Caso {
        const char* digitado;
        const char* de;
        const char* ate;
    };
    const Caso casos[] = {
        {"01", "01.  .  .  .   ", "01.99.99.99.999"},
        {"01.02.03", "01.02.03.  .   ", "01.02.03.99.999"},
        {"01.02.03.04", "01.02.03.04.   ", "01.02.03.04.999"},
        {"01.02.03.04.005", "01.02.03.04.005", "01.02.03.04.005"},
        {"01.02.03.04.007", "01.02.03.04.007", "01.02.03.04.007"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        const QString de = QString::fromLatin1(c.de);
        const QString ate = QString::fromLatin1(c.ate);
        QStringList esperadas;
        for (const auto& conta : contas) {
            const QString codigo = QString::fromLatin1(conta.first);
            // The expected rows follow from comparing the texts. A blank sorts before a digit, so
            // an account comes before everything under it. For "01.02.03" the limits are that code
            // and 01.02.03.99.999, which gives seven accounts and leaves 01.02.04 out.
            if (de <= codigo && codigo <= ate) {
                esperadas << codigo;
            }
        }
        d.digita(QStringLiteral("edtplano_contas"), QString::fromLatin1(c.digitado));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.controle<QLineEdit>(QStringLiteral("edtplano_contas"))->displayText(), de);
        EXPECT_EQ(test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                                   {[](Driver& p) { p.clica(QStringLiteral("btnsair")); }}),
                  QStringList{QStringLiteral("frmDestino")});
        QStringList listadas;
        // Read in the order of the query, which sorts by the code as the table above does, so the
        // two lists can be compared directly.
        for (j.query1().first(); !j.query1().eof(); j.query1().next()) {
            listadas << j.query1().fieldByName("CADASTRO").asString();
        }
        EXPECT_EQ(listadas, esperadas);
        // Bound, never written into the condition.
        EXPECT_FALSE(filtro_relatorio.contains(QStringLiteral("01")));
    }
}

// The supplier of the payables, cheque and expense reports: a supplier, a seller or employee of
// the company in use, or a carrier; a customer or an agreement is named and refused, anyone else
// refused without a word. "Filtrar" refuses them all silently, then asks for the field.
TEST_F(RelatorioTest, TheSupplierFieldTakesSuppliersSellersEmployeesAndCarriers) {
    struct Pessoa {
        int codigo;
        const char* nome;
        const char* colunas;  // the roles held, "2"
        // Three states: a null pointer means that the person is taken, an empty text that the code
        // is refused without a message, and any other text is the message expected. Person 58 is a
        // seller of another company, which does not count, so the customer role decides the
        // message.
        const char* mensagem;  // after leaving the field; nullptr: taken
    };
    const Pessoa pessoas[] = {
        {50, "FORNECEDOR ALFA", "TIPO_FORNECEDOR = '2'", nullptr},
        {51, "VENDEDOR DA CASA", "TIPO_VENDEDOR = '2', VEN_EMPRESA = 1", nullptr},
        {52, "FUNCIONARIO DA CASA", "TIPO_FUNCIONARIO = '2', FUN_EMPRESA = 1", nullptr},
        {53, "TRANSPORTADORA BETA", "TIPO_TRANSPORTADORA = '2'", nullptr},
        {54, "VENDEDOR DE FORA", "TIPO_VENDEDOR = '2', VEN_EMPRESA = 2", ""},
        {55, "FUNCIONARIO DE FORA", "TIPO_FUNCIONARIO = '2', FUN_EMPRESA = 2", ""},
        {56, "JOÃO DA SILVA", "TIPO_CLIENTE = '2'", "Atenção: JOÃO DA SILVA está configurado como Cliente. Verifique..."},
        {57, "CONVENIO GAMA", "TIPO_CONVENIO = '2'", "Atenção: CONVENIO GAMA está configurado como Convênio. Verifique..."},
        {58, "VENDEDOR E CLIENTE DE FORA", "TIPO_VENDEDOR = '2', VEN_EMPRESA = 2, TIPO_CLIENTE = '2'",
         "Atenção: VENDEDOR E CLIENTE DE FORA está configurado como Cliente. Verifique..."},
    };
    for (const Pessoa& p : pessoas) {
        db::Statement st(banco(), "INSERT INTO CAD_PESSOA (CADASTRO, EMPRESA, NOME) VALUES (:C, 1, :N)");
        st.param("C") = p.codigo;
        st.param("N") = QString::fromUtf8(p.nome);
        st.execute();
        // The roles are added by a second statement, as each case sets other columns and the text
        // is a ready list of assignments.
        executa(std::string("UPDATE CAD_PESSOA SET ") + p.colunas + " WHERE CADASTRO = " + std::to_string(p.codigo));
        // The order gets the person's code as its number, so the number found by the filter tells
        // at once whose order it is.
        pedido(p.codigo, p.codigo, "10/03/2026", p.codigo);
    }
    DeclaracaoRelatorio decl;
    {
        RelPedidos base;
        decl = base.declaracao();
    }
    decl.codigos = {filtro_fornecedor_relatorio(QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"),
                                                QStringLiteral("Fornecedor"), QStringLiteral("P.CLIENTE"))};
    RelPedidosDeclarados j(decl);
    Driver d(&j);
    d.clica(QStringLiteral("cbfiltrar_fornecedor"));
    for (const Pessoa& p : pessoas) {
        SCOPED_TRACE(p.nome);
        const QString codigo = QString::number(p.codigo);
        d.digita(QStringLiteral("edtfornecedor"), codigo);
        d.tecla(Qt::Key_Return);
        const bool aceita = p.mensagem == nullptr;
        EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), aceita ? codigo : QString());
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), aceita ? QString::fromUtf8(p.nome) : QString());
        EXPECT_EQ(test::mensagens(),
                  aceita || !*p.mensagem ? QStringList() : QStringList{QString::fromUtf8(p.mensagem)});
        // "Filtrar" over what was typed: the person's orders, or the field asked for.
        d.controle<QLineEdit>(QStringLiteral("edtfornecedor"))->setText(codigo);
        // The code was put back with setText(), because a refused one has been emptied on leaving.
        // "Filtrar" therefore makes its own check: it names no role and asks for the field in the
        // same words for each person it refuses.
        const QStringList abertas = test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                                                     {[](Driver& s) { s.clica(QStringLiteral("btnsair")); }});
        if (aceita) {
            EXPECT_EQ(abertas, QStringList{QStringLiteral("frmDestino")});
            EXPECT_EQ(numeros(j.query1()), std::vector<int>{p.codigo});
            EXPECT_EQ(test::mensagens(), QStringList());
        } else {
            EXPECT_TRUE(abertas.isEmpty());
            EXPECT_EQ(test::mensagens(),
                      QStringList{QStringLiteral("Atenção: Fornecedor não Informado. Preencha o Campo para Continuar...")});
        }
    }
}


// A window that asks for it reads the login state again on creation: the company row as it is
// now; another keeps what was read before.
TEST_F(RelatorioTest, AWindowMayReadTheLoginStateAgainOnCreation) {
    executa("UPDATE CAD_EMPRESA SET NOME = 'NOME NOVO DA EMPRESA' WHERE CADASTRO = 1");
    // The sequence matters. The first window must not reload and still finds the old name; the
    // second reloads and finds the new one. The other way round, the reload would already have
    // refreshed the shared company row for both.
    for (bool recarrega : {false, true}) {
        SCOPED_TRACE(recarrega);
        DeclaracaoRelatorio decl = declaracaoPessoas();
        decl.recarrega_sessao = recarrega;
        RelPessoas j(decl);
        // One comparison serves both cases: the new name must be there exactly when the reload was
        // asked for. Creating the window is enough, as it is not shown here.
        EXPECT_EQ(dm->qryempresa.fieldByName("NOME").asString() == QLatin1String("NOME NOVO DA EMPRESA"), recarrega);
    }
}

}  // namespace relatorio_teste
}  // namespace zx::forms
