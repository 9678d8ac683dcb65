// The movement window family over every member: the rules the family keeps (header first,
// "Gravar" focused to store, the item grid's keys, numbering, the lock, the closing question).
// The table holds the family's own test member (a header of the sales-invoice table with its
// service lines) and the business members as the program opens them, each on its own fixture.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/banking/telas_banco.h"
#include "finance/payables/fixture_pagar.h"
#include "finance/receivables/fixture_receber.h"
#include "forms/janela_movimento.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "pos/umov_cupom_fiscal_reducao_z_manutencao.h"
#include "database/instalacao/instalacao.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/pedido_compra_fixture.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "purchasing/umov_pedido_compra.h"
#include "purchasing/umov_previsao_pedido_compra.h"
#include "registrations/consultas/consultas.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "stock/movimentacao_estoque_fixture.h"
#include "stock/telas_estoque.h"
#include "transport/fixture_gera_cte.h"
#include "transport/telas_transporte.h"
#include "transport/umov_conhecimento_transporte.h"
#include "transport/umov_carta_correcao_cte.h"
#include "transport/umov_manifesto_documento_fiscal.h"
#include "transport/umov_conhecimento_transporte_os.h"
#include "service_orders/ordem_servico_registros.h"
#include "service_orders/umov_ordem_servico_oficina_mecanica_baixa.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <deque>
#include <tuple>
#include <functional>

namespace zx::test {
namespace janela_movimento {

// What the table needs of a member: how it is opened, how a row of it is stored, a valid
// header, a line typed in its grid, and where it differs from the family.
struct MembroMovimento {
    QString nome;
    QString tela;  // opened through the screen registry by this name ...
    std::function<std::unique_ptr<forms::JanelaMovimento>()> cria;  // ... or made by the table
    std::string tabela;              // header table
    std::vector<std::string> chave;  // its key, the number last
    std::string lider;               // the leading key values of a stored row ("1, 1")
    std::string colunasGuardadas;    // what a stored header carries besides its key ...
    std::string valoresGuardados;    // ... and its values
    bool gerador = false;            // numbered by the table's generator (another save takes from it)
    QString nomeGerador;             // that generator when it is not the table's own
    std::string tabelaLinhas;        // the table of the grid the table types into (empty: a header only)
    std::size_t grade = 0;           // that grid
    QString primeiroCampo;           // where a new record puts the focus
    QString campoAlterar;            // where "Alterar" puts it (empty: the same)
    int* entregue = &numero_documento;  // the login-state field a stored record is handed over in
    // Makes the header valid (as typed); the header column the check reads, with the value a
    // valid header stores and the one a stored row carries.
    std::function<void(forms::JanelaMovimento&, Driver&)> cabecalhoValido;
    std::string colunaConferida;
    QString valorValido;
    QString valorGuardado;
    // A header field typed into a stored record opened for change, its column and stored text.
    QString campoAlterado;
    std::string colunaAlterada;
    QString valorAlterado;
    // The grid only shows the lines, which the member's own line panel types (its own tests
    // drive the panel); the table places them through the record (`linhaPainel`).
    bool linhasPorPainel = false;
    std::function<void(db::ClientDataSet& linha, const QString& quantidade, const QString& valor)> linhaPainel;
    QString textoLinha;          // typed into the entry column of a line
    int colunaEntrada = 0;       // the entry column: where a new line puts the cursor
    QStringList textosLinha;     // one per line in turn instead (a member that asks about a repeated entry)
    QString quantidade = QStringLiteral("1.5");  // typed into its quantity ("." is the decimal comma)
    int colunaAposEntrada = 0;   // where Enter from the entry column lands (past skipped columns)
    std::string colunaQuantidade = "QUANTIDADE";
    // The entry text is the whole line (a key or label read): its Enter posts it and starts the
    // next; nothing is typed into `colunaQuantidade`, which the entry fills (the stored line
    // shows it).
    bool linhaLida = false;
    std::string colunaValor = "VALOR";  // empty: the quantity is the line's only amount
    std::string linhaGravada;    // the stored line read back (number, line's number, quantity[, value])
    std::string colunaLimitada;  // a line column a too long text makes the database refuse (if any)
    // F3/F4 in the grid: the column with both (-1: the grid declares none) and how they count.
    int colunaRegistro = -1;
    // F3/F4 open the member's own registrations and lookups, which its own tests drive.
    bool teclasProprias = false;
    int* aberturasRegistro = nullptr;
    int* aberturasConsulta = nullptr;
    // A grid column with a lookup only (F4 while typing), which opens this screen by name ...
    int colunaConsulta = -1;
    QString telaConsulta;
    QString telaRegistroConsulta;  // ... and the registration F3 opens on it (empty: none)
    std::string linhaTotal;      // a line column the header sums ...
    std::string cabecalhoTotal;  // ... into this header column (empty: none declared)
    // What a save says (its own follow-up); nothing by default.
    QStringList mensagensGravacao;
    int perguntasAntesGravar = 0;  // how many of them the save asks before it writes
    // What the save of a stored record changed says, when it differs (a question more, say).
    QStringList mensagensAlteracao;
    // Opens on a new record whatever number was handed over: a stored one is shown by its number typed.
    bool abreNovo = false;
    // The grid takes no typed line: its lines come from this button of the window (answered
    // "Sim" when it asks), which the table presses instead of typing. The typing checks (entry
    // column, quantity, Delete, F3/F4 by column) then become: the grid starts no line, Delete
    // deletes none, and the button under an invalid header or on a stored record adds none.
    QString acaoLinhas;
    int linhasAcao = 0;  // the lines one press gives on the member's fixture
    // The button asks before adding and refuses an invalid header with a message. Without a
    // question it adds silently, and under an invalid header adds none without a word.
    bool acaoPergunta = true;
    // Its grid keeps the family's Delete (asked, on a generated line), which leaves an empty line
    // the save discards; it still starts none on entering.
    bool exclusaoAcao = false;
    // The windows a save opens, in turn, each worked by its script (none: closed unchosen), and
    // the answers its questions are given.
    std::vector<std::pair<QString, std::function<void(Driver&)>>> janelasGravacao;
    std::deque<bool> respostasGravacao;
    std::deque<bool> respostasAlteracao;  // for the save of a stored record, when they differ
    // Entering the grid fixes the number shown (the lines carry it): no other workstation takes
    // it meanwhile in the table, and the save keeps it.
    bool numeroFixoNaGrade = false;
    // A stored record is never changed: "Alterar" refuses with this message (empty: it opens it).
    QString recusaAlterar;
    // The number counts within a choice made first in the header (a letter's sequence within the
    // CT-e it corrects): this makes it. Until then, and again once a save has cleared the window,
    // the number shown is no number of that choice, so the table makes it before reading one.
    std::function<void(forms::JanelaMovimento&, Driver&)> escolheDono;
    // What the database gives back for `valorAlterado` when it is not the typed text (a date).
    QString valorAlteradoGuardado;
    // The save refuses a record missing lists the table does not type (its other grids): the
    // member fills the missing ones through the window just before each save the table makes.
    std::function<void(forms::JanelaMovimento&, Driver&)> completaAntesGravar;
    // Rows the database writes beside a stored header (a mirror holding it by its key): gone
    // before the header when the table empties it.
    std::vector<std::string> tabelasEspelho;
    // The saved record stays on screen instead of a new one starting.
    bool mantemGravado = false;
    // Opens only the stored record handed over in `entregue` (no new records, no number line, no
    // "Alterar"): the table hands it one, and the cases about new or navigated records pass it by.
    bool documentoEntregue = false;
};

int registroServico = 0;
int consultaServico = 0;
// What the service column's registration does besides being counted (a case opens a child).
std::function<void()> filhoRegistro;

// The family's test member: the invoice header under series 1 with its service lines.
class NotaServicoTeste : public forms::JanelaMovimento {
public:
    NotaServicoTeste() : forms::JanelaMovimento(declara()) {
        registro().detalhe(0).beforePost = [](db::ClientDataSet& l) {
            l.fieldByName("TOTAL").setValue(l.fieldByName("QUANTIDADE").asFloat() * l.fieldByName("VALOR").asFloat());
        };
    }

protected:
    std::vector<db::Value> chaveInicial() const override { return {db::Value(empresa_atual), db::Value(1)}; }
    void novoRegistro() override {
        cabecalho().fieldByName("TIPO_NOTA").setValue("NF");
        cabecalho().fieldByName("COMUNICADO_ENVIO_NFE_POR_EMAIL").setValue("1");
    }
    void valida() override {
        if (cabecalho().fieldByName("CLIENTE").asInteger() < 1) {
            mostra_mensagem(QStringLiteral("Cliente não informado. Preencha o campo para poder salvar o registro..."));
            controle(QStringLiteral("edtcliente"))->setFocus();
            throw Abort();
        }
    }

private:
    static forms::DeclaracaoJanelaMovimento declara() {
        forms::DeclaracaoJanelaMovimento d;
        d.registro = {QStringLiteral("frmmov_nota_fiscal_venda"), "MOV_NOTA_FISCAL_VENDA",
                      {"EMPRESA", "SERIE", "NUMERO"}, {"MOV_IT_NOTA_VENDA_SERVICO"}};
        d.titulo = QStringLiteral("Nota de Serviços (teste)");
        d.cabecalho = {ui::edit("edtcliente", QStringLiteral("Cliente"), "CLIENTE", 80),
                       ui::edit("edtvalor_frete", QStringLiteral("Valor Frete"), "VALOR_FRETE", 80)};
        forms::DeclaracaoGradeMovimento g;
        g.nome = QStringLiteral("dbservico");
        g.colunas = {{"SERVICO", QStringLiteral("Serviço")},
                     {"DESCRICAO_SERVICO", QStringLiteral("Descrição"), {}, true},
                     {"UNIDADE_SERVICO", QStringLiteral("UN"), {}, true},
                     {"QUANTIDADE", QStringLiteral("Quantidade")},
                     {"VALOR", QStringLiteral("Valor")},
                     {"TOTAL", QStringLiteral("Total"), {}, true}};
        g.decimais = {3, 4};
        g.salto = [](int c) { return c == 1 || c == 2 ? c + 1 : c; };
        g.registro[0] = [] {
            ++registroServico;
            if (filhoRegistro) {
                filhoRegistro();
            }
        };
        g.consulta[0] = [] { ++consultaServico; };
        g.pergunta_exclusao = [](db::ClientDataSet& l) {
            return QStringLiteral("Desejas Realmente Excluir o Serviço ") + l.fieldByName("DESCRICAO_SERVICO").asString() +
                   QStringLiteral(" da Nota Fiscal ?");
        };
        g.totais = {{"TOTAL", "TOTAL_SERVICO", 2}};
        d.grades = {g};
        d.item = QStringLiteral("Nota de Serviços");
        d.pergunta_inclusao = QStringLiteral("O Sistema Detectou que a Nota não foi Salva.\r\rDesejas Realmente Sair?");
        d.pergunta_alteracao = QStringLiteral("O Sistema Detectou que a Nota foi Alterada.\r\rDesejas Realmente Sair?");
        return d;
    }
};

// The family's own test member and the business members, each table on the fixture its
// member's registrations come from.
struct MembrosTeste {
    using Base = JanelaTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosVenda {
    using Base = NotaVendaTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosCompra {
    using Base = NotaCompraTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosPedidoCompra {
    using Base = PedidoCompraTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosEstoque {
    using Base = MovimentacaoEstoqueTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosInventario {
    using Base = JanelaTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosChequeRecebido {
    using Base = ContasReceberTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosChequeEmitido {
    using Base = ContasPagarTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosComprovanteEntrega {
    using Base = ContasReceberTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosPromocao {
    using Base = JanelaTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosLancamentosReceber {
    using Base = ContasReceberTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosLancamentosPagar {
    using Base = ContasPagarTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosDespesa {
    using Base = ContasPagarTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosBordero {
    using Base = ContasReceberTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosTransporte {
    using Base = GeraCteTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosFaturasTransporte {
    using Base = ContasReceberTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosCargaTransporte {
    using Base = JanelaTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosCartaCorrecao {
    using Base = GeraCteTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosManifesto {
    using Base = GeraCteTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosBaixaOficina {
    using Base = JanelaTest;
    static std::vector<MembroMovimento> membros();
};
struct MembrosReducaoZ {
    using Base = JanelaTest;
    static std::vector<MembroMovimento> membros();
};

std::vector<MembroMovimento> MembrosTeste::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("nota de serviços (teste)");
    m.cria = [] { return std::make_unique<NotaServicoTeste>(); };
    m.tabela = "MOV_NOTA_FISCAL_VENDA";
    m.chave = {"EMPRESA", "SERIE", "NUMERO"};
    m.lider = "1, 1";
    m.colunasGuardadas = ", TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL";
    m.valoresGuardados = ", 'NF', '1'";
    m.tabelaLinhas = "MOV_IT_NOTA_VENDA_SERVICO";
    m.primeiroCampo = QStringLiteral("edtcliente");
    m.cabecalhoValido = [](forms::JanelaMovimento&, Driver& d) { d.digita(QStringLiteral("edtcliente"), QStringLiteral("7")); };
    m.colunaConferida = "CLIENTE";
    m.valorValido = QStringLiteral("7");
    m.valorGuardado = QStringLiteral("3");
    m.campoAlterado = QStringLiteral("edtcliente");
    m.colunaAlterada = "CLIENTE";
    m.valorAlterado = QStringLiteral("8");
    m.textoLinha = QStringLiteral("12");
    m.colunaAposEntrada = 3;
    m.linhaGravada = "2|1|1.5|4";
    m.colunaLimitada = "DESCRICAO_SERVICO";
    m.colunaRegistro = 0;
    m.aberturasRegistro = &registroServico;
    m.aberturasConsulta = &consultaServico;
    m.linhaTotal = "TOTAL";
    m.cabecalhoTotal = "TOTAL_SERVICO";
    return {m};
}

// The sales invoice as the menu opens an NF-e: key company, series and number, MAX + 1.
std::vector<MembroMovimento> MembrosVenda::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("nota fiscal de venda");
    m.tela = QStringLiteral("frmmov_nota_fiscal_venda");
    m.tabela = "MOV_NOTA_FISCAL_VENDA";
    m.chave = {"EMPRESA", "SERIE", "NUMERO"};
    m.lider = "1, 1";
    // A pending invoice (only those may be changed) whose header passes the save's checks.
    m.colunasGuardadas =
        ", TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, MODELO_DOCUMENTO_FISCAL, STATUS, EMISSAO, DATA_SAIDA, "
        "NATUREZA_OPERACAO_01, VENDEDOR, MODALIDADE_FRETE, INSTRUCAO_COBRANCA, INDICADOR_FORMA_PAGAMENTO, CENTRO_CUSTO, "
        "PLANO_CONTAS, NOME_CLIENTE";
    m.valoresGuardados =
        ", 'NF', '1', '55', 'NFE Pendente', CURRENT_DATE, CURRENT_DATE, '5102', 1, 0, 1, 0, 1, '1.01', 'CLIENTE SP'";
    m.tabelaLinhas = "MOV_IT_NOTA_VENDA_PRODUTO";
    m.grade = Tfrmmov_nota_fiscal_venda::GradeProdutos;
    m.primeiroCampo = QStringLiteral("edtcliente");
    // The fixture's valid NF-e header, with the seller's name its save asks for.
    m.cabecalhoValido = [](forms::JanelaMovimento& j, Driver&) {
        NotaVendaTest::cabecalhoValido(j.cabecalho());
        j.cabecalho().fieldByName("NOME_VENDEDOR").setValue(QStringLiteral("CLIENTE SP"));
    };
    m.colunaConferida = "CLIENTE";
    m.valorValido = QStringLiteral("1");
    m.valorGuardado = QStringLiteral("1");
    m.campoAlterado = QStringLiteral("edtpeso_bruto");
    m.colunaAlterada = "PESO_BRUTO";
    m.valorAlterado = QStringLiteral("8");
    m.textoLinha = QStringLiteral("1");
    m.colunaAposEntrada = 6;
    m.quantidade = QStringLiteral("2");  // the product's unit takes no fractions
    m.linhaGravada = "2|1|2|4";
    m.colunaLimitada = "DESCRICAO_PRODUTO";
    m.teclasProprias = true;  // grade_produtos_nota_test
    // The invoice's totals are its own calculation, with taxes, not the family's sum.
    // The save says the number it stored; a new pending NF-e is offered its XML at once
    // (answered "Não" here).
    m.mensagensGravacao = {QStringLiteral("re:Atenção: Nota Fiscal Nº [1-9][0-9]* Gravada com Sucesso\\."),
                           QStringLiteral("Confirmação: Desejas Gerar o Arquivo XML da Nota Fiscal ?")};
    return {m};
}

// The purchase invoice as its menu entry opens it: key company and number, the generator's; and
// the purchase forecast, on the same suppliers.
std::vector<MembroMovimento> MembrosCompra::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("nota fiscal de compra");
    m.tela = QStringLiteral("frmmov_nota_fiscal_compra");
    m.tabela = "MOV_NOTA_FISCAL_COMPRA";
    m.chave = {"EMPRESA", "NUMERO"};
    m.lider = "1";
    // Stored as launched: pending ones are told of when the window opens.
    m.colunasGuardadas = ", STATUS, TIPO_NOTA_FISCAL, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, MODELO_DOCUMENTO_FISCAL";
    m.valoresGuardados = ", 'Lançada', 'Compra', 900, '1', '55'";
    m.gerador = true;
    m.tabelaLinhas = "MOV_IT_NOTA_FISCAL_COMPRA";
    m.grade = Tfrmmov_nota_fiscal_compra::GradeItens;
    m.primeiroCampo = QStringLiteral("edtidentificacao_arquivo_xml");
    m.cabecalhoValido = [](forms::JanelaMovimento& j, Driver&) {
        db::ClientDataSet& c = j.cabecalho();
        for (auto [coluna, valor] : std::vector<std::pair<const char*, db::Value>>{
                 {"FORNECEDOR", db::Value(20)},
                 {"MODELO_DOCUMENTO_FISCAL", db::Value(QStringLiteral("55"))},
                 {"NUMERO_NOTA_FISCAL", db::Value(123)},
                 {"SERIE_NOTA_FISCAL", db::Value(QStringLiteral("1"))}}) {
            c.fieldByName(coluna).setValue(valor);
        }
    };
    m.colunaConferida = "FORNECEDOR";
    m.valorValido = QStringLiteral("20");
    m.valorGuardado = QStringLiteral("21");
    m.campoAlterado = QStringLiteral("edtpeso_bruto");
    m.colunaAlterada = "PESO_BRUTO";
    m.valorAlterado = QStringLiteral("8");
    m.linhasPorPainel = true;  // itens_nota_compra_test
    m.linhaPainel = [](db::ClientDataSet& l, const QString& quantidade, const QString& valor) {
        l.cancel();
        l.append();
        l.fieldByName("PRODUTO").setValue(31);
        l.fieldByName("DESCRICAO_PRODUTO").setValue(QStringLiteral("PARAFUSO"));
        l.fieldByName("UNIDADE_PRODUTO").setValue(QStringLiteral("UN"));
        l.fieldByName("NATUREZA_OPERACAO").setValue(QStringLiteral("1.102.01"));
        l.fieldByName("QUANTIDADE").setValue(quantidade.toDouble());
        l.fieldByName("VALOR").setValue(valor.toDouble());
        l.fieldByName("TOTAL").setValue(quantidade.toDouble() * valor.toDouble());
        l.post();
    };
    m.teclasProprias = true;  // F3 opens the product's registration from any column
    m.linhaGravada = "2|1|1.5|4";
    m.colunaLimitada = "DESCRICAO_PRODUTO";

    // The purchase forecast: a supplier and its expected dates; each line an instalment, its
    // due date where a product would be typed and its value as the only amount.
    MembroMovimento p;
    p.nome = QStringLiteral("previsão do pedido de compra");
    p.tela = QStringLiteral("frmmov_previsao_pedido_compra");
    p.tabela = "MOV_PREVISAO_PEDIDO_COMPRA";
    p.chave = {"EMPRESA", "NUMERO"};
    p.lider = "1";
    p.colunasGuardadas = ", EMISSAO, PREVISAO_FATURAMENTO";
    p.valoresGuardados = ", CURRENT_DATE, CURRENT_DATE";
    p.gerador = true;
    p.tabelaLinhas = "MOV_IT_PREVISAO_PEDIDO_COMPRA";
    p.primeiroCampo = QStringLiteral("edtfornecedor");
    p.cabecalhoValido = [](forms::JanelaMovimento& j, Driver& d) {
        d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("20"));
        d.foca(QStringLiteral("edtnumero_pedido"));
        j.cabecalho().fieldByName("PREVISAO_FATURAMENTO").setValue(QDate::currentDate().addDays(30));
    };
    p.colunaConferida = "FORNECEDOR";
    p.valorValido = QStringLiteral("20");
    p.valorGuardado = QStringLiteral("21");
    p.campoAlterado = QStringLiteral("edtnumero_pedido");
    p.colunaAlterada = "NUMERO_PEDIDO";
    p.valorAlterado = QStringLiteral("PED-9");
    p.textoLinha = QStringLiteral("31/12/2099");  // never before the emission
    p.colunaEntrada = 1;                         // "Parcela" is numbered, not typed
    p.colunaAposEntrada = 2;
    p.colunaQuantidade = "VALOR";
    p.colunaValor.clear();
    p.linhaGravada = "2|1|1.5";
    return {m, p};
}

// The purchase order: the generator's number, a supplier with its city, three products that
// never repeat (a repeated one is asked about).
std::vector<MembroMovimento> MembrosPedidoCompra::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("pedido de compra");
    m.tela = QStringLiteral("frmmov_pedido_compra");
    m.tabela = "MOV_PEDIDO_COMPRA";
    m.chave = {"EMPRESA", "NUMERO"};
    m.lider = "1";
    m.colunasGuardadas = ", NOME_FORNECEDOR, CIDADE_FORNECEDOR, EMISSAO, STATUS";
    m.valoresGuardados = ", 'DISTRIBUIDORA NORTE', 'CAMPINAS - SP', CURRENT_DATE, 'Pendente'";
    m.gerador = true;
    m.tabelaLinhas = "MOV_IT_PEDIDO_COMPRA";
    m.primeiroCampo = QStringLiteral("edtfornecedor");
    m.cabecalhoValido = [](forms::JanelaMovimento&, Driver& d) {
        d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("20"));
        d.foca(QStringLiteral("edtnome_contato"));
    };
    m.colunaConferida = "FORNECEDOR";
    m.valorValido = QStringLiteral("20");
    m.valorGuardado = QStringLiteral("21");
    m.campoAlterado = QStringLiteral("edtforma_pagamento");
    m.colunaAlterada = "FORMA_PAGAMENTO";
    m.valorAlterado = QStringLiteral("A VISTA");
    m.textoLinha = QStringLiteral("31");
    m.textosLinha = {QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("25")};
    m.quantidade = QStringLiteral("2");  // product 31's unit takes no fractions
    m.colunaAposEntrada = 3;             // a registered product's description and NCM are skipped
    m.linhaGravada = "2|1|2|4";
    m.colunaLimitada = "DESCRICAO_PRODUTO";
    m.teclasProprias = true;  // pedido_compra_itens_test
    m.linhaTotal = "TOTAL";
    m.cabecalhoTotal = "TOTAL_PRODUTO";
    return {m};
}

// The stock movement as its menu entry opens it: products typed by code, a reason as the
// line's last typed column, numbered by the generator.
std::vector<MembroMovimento> MembrosEstoque::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("movimentação do estoque");
    m.tela = QStringLiteral("frmmov_movimentacao_estoque");
    m.tabela = "MOV_MOVIMENTACAO_ESTOQUE";
    m.chave = {"EMPRESA", "NUMERO"};
    m.lider = "1";
    m.colunasGuardadas = ", DATA, STATUS";
    m.valoresGuardados = ", CURRENT_DATE, 'Pendente'";
    m.gerador = true;
    m.tabelaLinhas = "MOV_IT_MOVIMENTACAO_ESTOQUE";
    m.primeiroCampo = QStringLiteral("edtfuncionario");
    m.cabecalhoValido = [](forms::JanelaMovimento&, Driver& d) {
        d.digita(QStringLiteral("edtfuncionario"), QString::number(MovimentacaoEstoqueTest::kFuncionario));
    };
    m.colunaConferida = "FUNCIONARIO";
    m.valorValido = QString::number(MovimentacaoEstoqueTest::kFuncionario);
    m.valorGuardado = QString::number(MovimentacaoEstoqueTest::kFuncionario);
    m.campoAlterado = QStringLiteral("edtfuncionario");
    m.colunaAlterada = "FUNCIONARIO";
    m.valorAlterado = QString::number(MovimentacaoEstoqueTest::kOutroFuncionario);
    m.textoLinha = QString::number(MovimentacaoEstoqueTest::kArame);  // by the kilo: 1,5 is a quantity
    m.colunaAposEntrada = 6;
    m.colunaValor = "MOTIVO_MOVIMENTACAO_ESTOQUE";
    m.linhaGravada = "2|1|1.5|4";
    m.colunaLimitada = "CODIGO_BARRA";
    m.teclasProprias = true;  // movimentacao_estoque_janela_test
    return {m};
}

// The inventory: its lines are generated by "Gerar" from the stock-controlled products (one on
// its fixture), never typed.
std::vector<MembroMovimento> MembrosInventario::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("inventário");
    m.tela = QStringLiteral("frmmov_inventario");
    m.tabela = "MOV_INVENTARIO";
    m.chave = {"EMPRESA", "NUMERO"};
    m.lider = "1";
    m.colunasGuardadas = ", DATA_INICIAL, DATA_FINAL, NUMERO_LIVRO, TIPO";
    m.valoresGuardados = ", '2024-01-01', '2024-03-31', 1, 'Anual'";
    m.gerador = true;
    m.tabelaLinhas = "MOV_IT_INVENTARIO";
    m.primeiroCampo = QStringLiteral("edtdata_inicial");
    m.cabecalhoValido = [](forms::JanelaMovimento& j, Driver& d) {
        d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01012024"));
        d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31032024"));
        d.digita(QStringLiteral("edtnumero_livro"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtfuncionario"), QStringLiteral("50"));
        d.foca(QStringLiteral("edtdata_inicial"));
        (void)j;
    };
    m.colunaConferida = "FUNCIONARIO";
    m.valorValido = QStringLiteral("50");
    m.valorGuardado = QStringLiteral("50");
    m.campoAlterado = QStringLiteral("edtnumero_livro");
    m.colunaAlterada = "NUMERO_LIVRO";
    m.valorAlterado = QStringLiteral("7");
    m.colunaValor = "CUSTO_MEDIO";
    m.linhaGravada = "2|1|3|2.5";
    m.colunaLimitada = "DESCRICAO_PRODUTO";
    m.linhaTotal = "TOTAL";
    m.cabecalhoTotal = "TOTAL";
    m.acaoLinhas = QStringLiteral("btngerar");
    m.linhasAcao = 1;
    return {m};
}

// The customer cheque: a header only, numbered by the generator; each stored cheque another
// The company's own cheque: a header only, numbered by the generator; each stored cheque another
// cheque number on the bank account (a cheque stored twice is refused by the save).
std::vector<MembroMovimento> MembrosChequeEmitido::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("cheque emitido");
    m.tela = QStringLiteral("frmmov_cheque_emitido");
    m.tabela = "MOV_CHEQUE_EMITIDO";
    m.chave = {"EMPRESA", "NUMERO"};
    m.lider = "1";
    m.colunasGuardadas = ", NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, FORNECEDOR, DESTINATARIO, REFERENCIA, "
                         "STATUS";
    m.valoresGuardados = ", (SELECT COUNT(*) + 1 FROM MOV_CHEQUE_EMITIDO), DATE '2024-06-20', DATE '2024-07-20', "
                         "10, 30, 'FORNECEDOR UM', 'NF 1', 'Pendente'";
    m.gerador = true;
    m.primeiroCampo = QStringLiteral("edtconta");
    m.cabecalhoValido = [](forms::JanelaMovimento& j, Driver&) {
        db::ClientDataSet& c = j.cabecalho();
        for (auto [coluna, valor] : std::vector<std::pair<const char*, db::Value>>{
                 {"CONTA", db::Value(2)},
                 {"NUMERO_CHEQUE", db::Value(777)},
                 {"VENCIMENTO", db::Value(QDate(2024, 7, 20))},
                 {"VALOR", db::Value(150.0)},
                 {"FORNECEDOR", db::Value(30)},
                 {"DESTINATARIO", db::Value(QStringLiteral("FORNECEDOR UM"))},
                 {"REFERENCIA", db::Value(QStringLiteral("NF 10"))}}) {
            c.fieldByName(coluna).setValue(valor);
        }
    };
    m.colunaConferida = "CONTA";
    m.valorValido = QStringLiteral("2");
    m.valorGuardado = QStringLiteral("4");  // the investment account
    m.campoAlterado = QStringLiteral("edtreferencia");
    m.colunaAlterada = "REFERENCIA";
    m.valorAlterado = QStringLiteral("MUDOU");

    // The purchase order: a header only, printed by name after every save (the text-printing
    // window is not in this program, so the print says so).
    MembroMovimento o;
    o.nome = QStringLiteral("ordem de compra");
    o.tela = QStringLiteral("frmmov_ordem_compra");
    o.tabela = "MOV_ORDEM_COMPRA";
    o.chave = {"EMPRESA", "NUMERO"};
    o.lider = "1";
    o.colunasGuardadas = ", EMISSAO, DESCRICAO, STATUS";
    o.valoresGuardados = ", DATE '2024-06-20', 'GUARDADA', 'Pendente'";
    o.gerador = true;
    o.primeiroCampo = QStringLiteral("edtfornecedor");
    o.cabecalhoValido = [](forms::JanelaMovimento& j, Driver&) {
        j.cabecalho().fieldByName("DESCRICAO").setValue(QStringLiteral("PNEUS"));
        j.cabecalho().fieldByName("FUNCIONARIO").setValue(33);
    };
    o.colunaConferida = "FUNCIONARIO";
    o.valorValido = QStringLiteral("33");
    o.valorGuardado = QStringLiteral("32");
    o.campoAlterado = QStringLiteral("edtdescricao");
    o.colunaAlterada = "DESCRICAO";
    o.valorAlterado = QStringLiteral("MUDOU");
    // The text-mode printing form is not linked into this program: the print after the save says so.
    o.mensagensGravacao = {
        QStringLiteral("Atenção: A Impressão da Ordem de Compra não está disponível nesta versão do sistema.")};
    return {m, o};
}

// The freight bill received: a header only, numbered by the generator; each stored bill carries
// its own carrier's bill number (a repeat is opened instead).
std::vector<MembroMovimento> MembrosLancamentosPagar::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("conhecimento de frete");
    m.tela = QStringLiteral("frmmov_conhecimento_frete");
    m.tabela = "MOV_CONHECIMENTO_FRETE";
    m.chave = {"EMPRESA", "NUMERO"};
    m.lider = "1";
    m.colunasGuardadas = ", TRANSPORTADORA, CNPJ_CPF_TRANSPORTADORA, NUMERO_CONHECIMENTO_FRETE, EMISSAO, "
                         "ALIQUOTA_ICMS, BASE_ICMS, VALOR_ICMS, PLANO_CONTAS, STATUS";
    m.valoresGuardados = ", 31, '11.222.333/0001-81', 'CT-' || (SELECT COUNT(*) + 1 FROM MOV_CONHECIMENTO_FRETE), "
                         "DATE '2024-06-20', 12, 100, 12, '01.01.01.01.001', 'Pendente'";
    m.gerador = true;
    m.primeiroCampo = QStringLiteral("edttransportadora");
    m.cabecalhoValido = [](forms::JanelaMovimento& j, Driver&) {
        db::ClientDataSet& c = j.cabecalho();
        for (auto [coluna, valor] : std::vector<std::pair<const char*, db::Value>>{
                 {"TRANSPORTADORA", db::Value(ContasPagarTest::kTransportadora)},
                 {"CNPJ_CPF_TRANSPORTADORA", db::Value(QStringLiteral("11.222.333/0001-81"))},
                 {"NUMERO_CONHECIMENTO_FRETE", db::Value(QStringLiteral("CT-900"))},
                 {"EMISSAO", db::Value(QDate(2024, 6, 20))},
                 {"ALIQUOTA_ICMS", db::Value(12.0)},
                 {"BASE_ICMS", db::Value(1000.0)},
                 {"VALOR_FRETE", db::Value(250.0)},
                 {"PLANO_CONTAS", db::Value(QStringLiteral("01.01.01.01.001"))}}) {
            c.fieldByName(coluna).setValue(valor);
        }
    };
    m.colunaConferida = "VALOR_FRETE";
    m.valorValido = QStringLiteral("250");
    m.valorGuardado = QStringLiteral("10");
    m.campoAlterado = QStringLiteral("edtnumero_conhecimento_frete");
    m.colunaAlterada = "NUMERO_CONHECIMENTO_FRETE";
    m.valorAlterado = QStringLiteral("CT-MUDOU");
    // The supplier advance: a header only, numbered by the generator every company shares.
    MembroMovimento a;
    a.nome = QStringLiteral("adiantamento ao fornecedor");
    a.tela = QStringLiteral("frmmov_adiantamento_fornecedor");
    a.tabela = "MOV_ADIANTAMENTO_FORNECEDOR";
    a.chave = {"EMPRESA", "NUMERO"};
    a.lider = "1";
    a.colunasGuardadas = ", EMISSAO, FORNECEDOR, CONTA_ADIANTAMENTO, VALOR, HISTORICO, STATUS";
    a.valoresGuardados = ", DATE '2024-06-20', 30, 3, 10, 'ADIANTAMENTO', 'Executado'";
    a.gerador = true;
    a.nomeGerador = QStringLiteral("MOV_ADIANTAMENTO_FORNEC_001");
    a.primeiroCampo = QStringLiteral("edtemissao");
    a.campoAlterar = QStringLiteral("edtfornecedor");
    a.cabecalhoValido = [](forms::JanelaMovimento& j, Driver&) {
        db::ClientDataSet& c = j.cabecalho();
        c.fieldByName("FORNECEDOR").setValue(ContasPagarTest::kFornecedor);
        c.fieldByName("CONTA_ADIANTAMENTO").setValue(3);
        c.fieldByName("CONTA_DEPOSITO").setValue(2);
        c.fieldByName("VALOR").setValue(25.0);
    };
    a.colunaConferida = "CONTA_DEPOSITO";
    a.valorValido = QStringLiteral("2");
    a.valorGuardado = QStringLiteral("1");
    a.campoAlterado = QStringLiteral("edthistorico");
    a.colunaAlterada = "HISTORICO";
    a.valorAlterado = QStringLiteral("MUDOU");

    // The transfer between accounts: a header only, the company's generator; every save asks,
    // a change asks again before reversing the stored version, and the menu hands it no number.
    MembroMovimento t;
    t.nome = QStringLiteral("transferência entre contas");
    t.tela = QStringLiteral("frmmov_extrato_financeiro_transferencia");
    t.tabela = "MOV_TRANSF_ENTRE_CONTAS";
    t.chave = {"EMPRESA", "NUMERO"};
    t.lider = "1";
    t.colunasGuardadas = ", DATA, CONTA_ORIGEM, VALOR, REFERENCIA, DATA_TRANSACAO";
    t.valoresGuardados = ", DATE '2024-06-20', 1, 10, 'GUARDADA', DATE '2024-06-20'";
    t.gerador = true;
    t.primeiroCampo = QStringLiteral("edtconta_origem");
    t.cabecalhoValido = [](forms::JanelaMovimento& j, Driver&) {
        db::ClientDataSet& c = j.cabecalho();
        c.fieldByName("CONTA_ORIGEM").setValue(ContasPagarTest::kCaixa);
        c.fieldByName("CONTA_DESTINO").setValue(ContasPagarTest::kBanco);
        c.fieldByName("VALOR").setValue(25.0);
        c.fieldByName("REFERENCIA").setValue(QStringLiteral("TROCO"));
    };
    t.colunaConferida = "CONTA_DESTINO";
    t.valorValido = QStringLiteral("2");
    t.valorGuardado = QStringLiteral("3");
    t.campoAlterado = QStringLiteral("edtreferencia");
    t.colunaAlterada = "REFERENCIA";
    t.valorAlterado = QStringLiteral("MUDOU");
    t.respostasGravacao = {true, true};
    const QString pergunta = QStringLiteral("Confirmação: Deseja realmente fazer a transferência entre as contas?");
    const QString sucesso = QStringLiteral("Atenção: Transferência realizada com sucesso.");
    t.mensagensGravacao = {pergunta, sucesso};
    t.mensagensAlteracao = {
        pergunta, QStringLiteral("Confirmação: Há uma transferência anterior, a mesma será estornada. Tem certeza?"),
        sucesso};
    t.abreNovo = true;
    return {m, a, t};
}

// cheque number (a cheque stored twice is refused by the save).
std::vector<MembroMovimento> MembrosChequeRecebido::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("cheque recebido");
    m.tela = QStringLiteral("frmmov_cheque_recebido");
    m.tabela = "MOV_CHEQUE_RECEBIDO";
    m.chave = {"EMPRESA", "NUMERO"};
    m.lider = "1";
    m.colunasGuardadas = ", BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, NOME_CLIENTE, "
                         "TITULAR, REFERENCIA, CIDADE, STATUS";
    m.valoresGuardados = ", 1, '0001', '123', (SELECT COUNT(*) + 1 FROM MOV_CHEQUE_RECEBIDO), DATE '2024-06-20', "
                         "DATE '2024-07-20', 10, 'MARIA', 'MARIA', 'VENDA', 10, 'Pendente'";
    m.gerador = true;
    m.primeiroCampo = QStringLiteral("edtbanco");
    m.cabecalhoValido = [](forms::JanelaMovimento& j, Driver&) {
        db::ClientDataSet& c = j.cabecalho();
        for (auto [coluna, valor] : std::vector<std::pair<const char*, db::Value>>{
                 {"BANCO", db::Value(237)},
                 {"AGENCIA", db::Value(QStringLiteral("3344"))},
                 {"NUMERO_CONTA", db::Value(QStringLiteral("55667-8"))},
                 {"NUMERO_CHEQUE", db::Value(777)},
                 {"VENCIMENTO", db::Value(QDate(2024, 7, 20))},
                 {"VALOR", db::Value(150.0)},
                 {"NOME_CLIENTE", db::Value(QStringLiteral("MARIA"))},
                 {"TITULAR", db::Value(QStringLiteral("MARIA"))},
                 {"REFERENCIA", db::Value(QStringLiteral("VENDA"))},
                 {"CIDADE", db::Value(10)},
                 {"CONTA", db::Value(3)}}) {
            c.fieldByName(coluna).setValue(valor);
        }
    };
    m.colunaConferida = "CONTA";
    m.valorValido = QStringLiteral("3");
    m.valorGuardado = QStringLiteral("1");
    m.campoAlterado = QStringLiteral("edtobservacao");
    m.colunaAlterada = "OBSERVACAO";
    m.valorAlterado = QStringLiteral("MUDOU");
    // The customer advance: a header only, numbered by the generator every company shares.
    MembroMovimento a;
    a.nome = QStringLiteral("adiantamento de recebimento");
    a.tela = QStringLiteral("frmmov_adiantamento_recebimento");
    a.tabela = "MOV_ADIANTAMENTO_RECEBIMENTO";
    a.chave = {"EMPRESA", "NUMERO"};
    a.lider = "1";
    a.colunasGuardadas = ", EMISSAO, CLIENTE, CONTA_ADIANTAMENTO, VALOR, HISTORICO, STATUS";
    a.valoresGuardados = ", DATE '2024-06-20', 12, 3, 10, 'ADIANTAMENTO', 'Executado'";
    a.gerador = true;
    a.nomeGerador = QStringLiteral("MOV_ADIANTAMENTO_RECTO_001");
    a.primeiroCampo = QStringLiteral("edtemissao");
    a.cabecalhoValido = [](forms::JanelaMovimento& j, Driver&) {
        db::ClientDataSet& c = j.cabecalho();
        c.fieldByName("CLIENTE").setValue(12);
        c.fieldByName("CONTA_ADIANTAMENTO").setValue(3);
        c.fieldByName("CONTA_DEPOSITO").setValue(2);
        c.fieldByName("VALOR").setValue(25.0);
    };
    a.colunaConferida = "CONTA_DEPOSITO";
    a.valorValido = QStringLiteral("2");
    a.valorGuardado = QStringLiteral("1");
    a.campoAlterado = QStringLiteral("edthistorico");
    a.colunaAlterada = "HISTORICO";
    a.valorAlterado = QStringLiteral("MUDOU");
    // The receipt: a header only, numbered by the generator; a save prints it (its option
    // window is left unchosen here).
    MembroMovimento r;
    r.nome = QStringLiteral("recibo");
    r.tela = QStringLiteral("frmmov_recibo");
    r.tabela = "MOV_RECIBO";
    r.chave = {"EMPRESA", "NUMERO"};
    r.lider = "1";
    r.colunasGuardadas = ", PESSOA, EMISSAO, REFERENCIA, TIPO, INSTRUCAO_COBRANCA";
    r.valoresGuardados = ", 12, DATE '2024-06-20', 'VENDA', 'Receita', 1";
    r.gerador = true;
    r.primeiroCampo = QStringLiteral("edtpessoa");
    r.entregue = &numero_recibo;
    r.cabecalhoValido = [](forms::JanelaMovimento& j, Driver&) {
        db::ClientDataSet& c = j.cabecalho();
        c.fieldByName("PESSOA").setValue(12);
        c.fieldByName("VALOR").setValue(25.0);
        c.fieldByName("REFERENCIA").setValue(QStringLiteral("PAGAMENTO"));
        c.fieldByName("INSTRUCAO_COBRANCA").setValue(1);
    };
    r.colunaConferida = "VALOR";
    r.valorValido = QStringLiteral("25");
    r.valorGuardado = QStringLiteral("10");
    r.campoAlterado = QStringLiteral("edtobservacao");
    r.colunaAlterada = "OBSERVACAO";
    r.valorAlterado = QStringLiteral("MUDOU");
    return {m, a, r};
}

// The delivery receipt: a header with its memo, numbered by the generator; each save prints it.
std::vector<MembroMovimento> MembrosComprovanteEntrega::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("comprovante de entrega");
    m.tela = QStringLiteral("frmmov_comprovante_entrega");
    m.tabela = "MOV_COMPROVANTE_ENTREGA";
    m.chave = {"EMPRESA", "NUMERO"};
    m.lider = "1";
    m.colunasGuardadas = ", EMISSAO, DESCRICAO";
    m.valoresGuardados = ", DATE '2024-06-20', 'ENTREGA'";
    m.gerador = true;
    m.abreNovo = true;
    m.primeiroCampo = QStringLiteral("edtcliente");
    m.cabecalhoValido = [](forms::JanelaMovimento& j, Driver&) {
        db::ClientDataSet& c = j.cabecalho();
        c.fieldByName("CLIENTE").setValue(ContasReceberTest::kCliente);
        c.fieldByName("DESCRICAO").setValue(QStringLiteral("ENTREGA DA VENDA"));
    };
    m.colunaConferida = "CLIENTE";
    m.valorValido = QString::number(ContasReceberTest::kCliente);
    m.valorGuardado = QString::number(ContasReceberTest::kIsento);
    m.campoAlterado = QStringLiteral("edtdescricao");
    m.colunaAlterada = "DESCRICAO";
    m.valorAlterado = QStringLiteral("MUDOU");
    return {m};
}

// The promotion price table: products typed by code, the promotion price as the line's only
// amount; after a save it asks about the push and the labels ("Não" to both here) and offers
// the list's destination, left unchosen.
std::vector<MembroMovimento> MembrosPromocao::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("tabela de preço de promoção");
    m.tela = QStringLiteral("frmmov_tabela_preco_promocao");
    m.tabela = "MOV_TABELA_PRECO_PROMOCAO";
    m.chave = {"EMPRESA", "NUMERO"};
    m.lider = "1";
    m.colunasGuardadas = ", EMISSAO, DESCRICAO, DATA_INICIAL_PRECO_PROMOCAO, DATA_FINAL_PRECO_PROMOCAO";
    m.valoresGuardados = ", CURRENT_DATE, 'QUEIMA', '2026-03-01', '2026-03-15'";
    m.gerador = true;
    m.tabelaLinhas = "MOV_IT_TABELA_PRECO_PROMOCAO";
    m.primeiroCampo = QStringLiteral("cbimportar_produtos_mesma_linha");
    m.cabecalhoValido = [](forms::JanelaMovimento&, Driver& d) {
        d.clica(QStringLiteral("cbimportar_produtos_mesma_linha"));  // the products have no line
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("QUEIMA"));
        d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/03/2026"));
        d.digita(QStringLiteral("edtdata_final"), QStringLiteral("15/03/2026"));
    };
    m.colunaConferida = "IMPORTAR_PRODUTOS_MESMA_LINHA";
    m.valorValido = QStringLiteral("2");
    m.valorGuardado = QStringLiteral("1");
    m.campoAlterado = QStringLiteral("edtdescricao");
    m.colunaAlterada = "DESCRICAO";
    m.valorAlterado = QStringLiteral("QUEIMA DE ESTOQUE");
    m.textoLinha = QStringLiteral("61");
    m.textosLinha = {QStringLiteral("61"), QStringLiteral("62"), QStringLiteral("63")};  // a repeat is refused
    m.colunaAposEntrada = 5;  // description, unit, cost and price are shown
    m.colunaQuantidade = "PRECO_PROMOCAO";
    m.colunaValor.clear();
    m.linhaGravada = "2|1|1.5";
    m.colunaLimitada = "CODIGO_BARRA";
    m.teclasProprias = true;  // F3/F4 open the product's registration and lookup (tabela_preco_promocao_test)
    m.mensagensGravacao = {QStringLiteral("Confirmação: Desejas Atualizar o Preço de Promoção dos Produtos ?"),
                           QStringLiteral("Confirmação: Desejas Imprimir as Etiquetas dos Produtos ?")};
    return {m};
}

const QString kCondicaoPagamento = QStringLiteral("frmmov_contas_receber_condicao_pagamento");
const QString kOpcaoImpressao = QStringLiteral("frmmov_contas_receber_opcao_impressao");

// The payment condition laid out in one free instalment and stored.
void umaParcelaCondicao(Driver& c) {
    c.tecla(Qt::Key_F11);
    c.digita(QStringLiteral("edtvencimento_a_prazo"), QStringLiteral("20/07/2024"));
    c.digita(QStringLiteral("edtparcelas_a_prazo"), QStringLiteral("1"));
    c.clica(QStringLiteral("btngerar"));
    c.clica(QStringLiteral("btngravar"));
}

// The receivables entries kept outside any sale: revenues, maintenance-contract runs, and the
// renegotiation and closing of a customer's titles, all numbered by the generator.
std::vector<MembroMovimento> MembrosLancamentosReceber::membros() {
    const auto comum = [](MembroMovimento& m) {
        m.chave = {"EMPRESA", "NUMERO"};
        m.lider = "1";
        m.gerador = true;
        m.campoAlterado = QStringLiteral("edtobservacao");
        m.colunaAlterada = "OBSERVACAO";
        m.valorAlterado = QStringLiteral("MUDOU");
    };
    // The revenue: each save hands its value to the payment condition and, "Gravar" still
    // focused, opens the print options (left unchosen).
    MembroMovimento r;
    comum(r);
    r.nome = QStringLiteral("receita");
    r.tela = QStringLiteral("frmmov_receita");
    r.tabela = "MOV_RECEITA";
    r.colunasGuardadas = ", EMISSAO, DESCRICAO, VALOR, VENDEDOR, INSTRUCAO_COBRANCA, CENTRO_CUSTO, PLANO_CONTAS";
    r.valoresGuardados = ", DATE '2024-06-20', 'ASSESSORIA', 150, 20, 1, 1, '01.01.01.01.001'";
    r.primeiroCampo = QStringLiteral("edtcliente");
    r.cabecalhoValido = [](forms::JanelaMovimento&, Driver& d) {
        d.digita(QStringLiteral("edtcliente"), QString::number(ContasReceberTest::kCliente));
        d.digita(QStringLiteral("edtemissao"), QStringLiteral("20/06/2024"));
        d.digita(QStringLiteral("edtvalor"), QStringLiteral("150,00"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("ASSESSORIA"));
        d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01.01.01.01.001"));
        d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtvendedor"), QStringLiteral("20"));
        d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
    };
    r.colunaConferida = "CLIENTE";
    r.valorValido = QString::number(ContasReceberTest::kCliente);
    r.valorGuardado = QString::number(ContasReceberTest::kIsento);
    r.janelasGravacao = {{kCondicaoPagamento, umaParcelaCondicao}, {kOpcaoImpressao, {}}};

    // The contract run: "Filtrar" bills the one contract customer, whose title gives the run its
    // value; a save prints (its questions answered "Não") and a stored run is never changed.
    MembroMovimento c;
    comum(c);
    c.nome = QStringLiteral("contrato de manutenção");
    c.tela = QStringLiteral("frmmov_contrato_manutencao");
    c.tabela = "MOV_CONTRATO_MANUTENCAO";
    c.colunasGuardadas = ", VENDEDOR, EMISSAO, INSTRUCAO_COBRANCA, CENTRO_CUSTO, PLANO_CONTAS, "
                         "GERAR_13_SALARIO_MANUTENCAO, PERCENTUAL_REAJUSTE";
    c.valoresGuardados = ", 20, DATE '2024-06-20', 1, 1, '01.01.01.01.001', '1', 0";
    c.primeiroCampo = QStringLiteral("edtvendedor");
    c.cabecalhoValido = [](forms::JanelaMovimento& j, Driver& d) {
        d.digita(QStringLiteral("edtvendedor"), QStringLiteral("20"));
        d.digita(QStringLiteral("edtemissao"), QStringLiteral("20062024"));
        d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01010101001"));
        d.clica(QStringLiteral("btnfiltrar"));
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&j);  // back from the progress window
    };
    c.colunaConferida = "VALOR";
    c.valorValido = QStringLiteral("99.99");
    c.valorGuardado = QStringLiteral("10");
    c.mensagensGravacao = {
        QStringLiteral("Confirmação: Desejas Imprimir os Dados dos Clientes do Contrato de Manutenção ?"),
        QStringLiteral("Confirmação: Desejas Imprimir a Cobrança dos Contratos de Manutenção ?"),
        QStringLiteral("Confirmação: Desejas Enviar E-mail da Cobrança dos Contratos de Manutenção ?")};
    c.recusaAlterar = QStringLiteral(
        "Atenção: O Contrato de Manutenção já foi Fechado. Impossível Alterar o Registro. Verifique...");

    // The renegotiation and the closing: a typed total (no title picked) laid out by the payment
    // condition inside the save, after "Gravar"'s question; then the papers: the renegotiation's
    // term question (answered "Não") and the print options.
    const auto renegociacao = [&comum](const char* nome, const char* tela, const char* tabela, const char* pergunta,
                                       const char* recusa, bool termo) {
        MembroMovimento m;
        comum(m);
        m.nome = QString::fromUtf8(nome);
        m.tela = QString::fromLatin1(tela);
        m.tabela = tabela;
        m.colunasGuardadas = ", EMISSAO, VALOR, VENDEDOR, INSTRUCAO_COBRANCA, CENTRO_CUSTO, PLANO_CONTAS";
        m.valoresGuardados = ", DATE '2024-06-15', 100, 20, 1, 1, '01.01.01.01.001'";
        m.primeiroCampo = QStringLiteral("edtcliente");
        m.cabecalhoValido = [](forms::JanelaMovimento&, Driver& d) {
            d.digita(QStringLiteral("edtcliente"), QString::number(ContasReceberTest::kCliente));
            d.digita(QStringLiteral("edtemissao"), QStringLiteral("15062024"));
            d.digita(QStringLiteral("edtvendedor"), QStringLiteral("20"));
            d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
            d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
            d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01.01.01.01.001"));
            d.digita(QStringLiteral("edtvalor"), QStringLiteral("100,00"));
            d.foca(QStringLiteral("edtobservacao"));
        };
        m.colunaConferida = "CLIENTE";
        m.valorValido = QString::number(ContasReceberTest::kCliente);
        m.valorGuardado = QString::number(ContasReceberTest::kIsento);
        m.respostasGravacao = {true, false};
        m.mensagensGravacao = {QStringLiteral("Confirmação: ") + QString::fromUtf8(pergunta)};
        if (termo) {
            m.mensagensGravacao << QStringLiteral("Confirmação: Desejas Imprimir o Termo da Renegociação da Dívida ?");
        }
        m.janelasGravacao = {{kCondicaoPagamento, umaParcelaCondicao}, {kOpcaoImpressao, {}}};
        m.recusaAlterar = QStringLiteral("Atenção: ") + QString::fromUtf8(recusa);
        return m;
    };
    return {r, c,
            renegociacao("renegociação", "frmmov_renegociacao_titulo_cliente", "MOV_RENEGOCIACAO_TITULO",
                         "Desejas Realmente Renegociar os Títulos do Cliente MARIA DAS DORES ?",
                         "A Renegociação do Cliente  JOSE ISENTO já foi Fechada. Verifique...", true),
            renegociacao("fechamento do contas a receber", "frmmov_fechamento_contas_receber", "MOV_FECHAMENTO_RECEBER",
                         "Desejas Realmente Fechar os Títulos do Cliente MARIA DAS DORES ?",
                         "O Fechamento do Contas a Receber do Cliente  JOSE ISENTO já foi Fechado. Verifique...",
                         false)};
}

// The expense: each save hands its value to the payables' payment condition, laid out in one
// instalment of the whole value.
std::vector<MembroMovimento> MembrosDespesa::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("despesa");
    m.tela = QStringLiteral("frmmov_despesa");
    m.tabela = "MOV_DESPESA";
    m.chave = {"EMPRESA", "NUMERO"};
    m.lider = "1";
    m.gerador = true;
    m.colunasGuardadas = ", EMISSAO, DESCRICAO, VALOR, CENTRO_CUSTO, PLANO_CONTAS, TIPO_DESPESA";
    m.valoresGuardados = ", DATE '2024-06-20', 'ALUGUEL', 150, 1, '02.01.01.01.001', 'Despesa Fixa'";
    m.primeiroCampo = QStringLiteral("edtfornecedor");
    m.cabecalhoValido = [](forms::JanelaMovimento&, Driver& d) {
        d.digita(QStringLiteral("edtfornecedor"), QString::number(ContasPagarTest::kFornecedor));
        d.digita(QStringLiteral("edtemissao"), QStringLiteral("20/06/2024"));
        d.digita(QStringLiteral("edtvalor"), QStringLiteral("150,00"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("ALUGUEL"));
        d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("02.01.01.01.001"));
    };
    m.colunaConferida = "FORNECEDOR";
    m.valorValido = QString::number(ContasPagarTest::kFornecedor);
    m.valorGuardado = QString::number(ContasPagarTest::kTransportadora);
    m.campoAlterado = QStringLiteral("edtobservacao");
    m.colunaAlterada = "OBSERVACAO";
    m.valorAlterado = QStringLiteral("MUDOU");
    m.janelasGravacao = {{QStringLiteral("frmmov_contas_pagar_condicao_pagamento"), [](Driver& c) {
                              c.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
                              c.tecla(Qt::Key_F6);
                              c.digita(QStringLiteral("edtvencimento_a_prazo"), QStringLiteral("20/07/2024"));
                              c.digita(QStringLiteral("edtparcelas_a_prazo"), QStringLiteral("1"));
                              c.digita(QStringLiteral("edtvalor_parcela_a_prazo"), QStringLiteral("150,00"));
                              c.clica(QStringLiteral("btngerar_a_prazo"));
                              c.clica(QStringLiteral("btngravar"));
                          }}};
    return {m};
}

// The borderô, keyed by CADASTRO and numbered by its company's generator: its titles are its own
// tests' (bordero_test); here the header, which a stored borderô never lets change.
std::vector<MembroMovimento> MembrosBordero::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("borderô");
    m.tela = QStringLiteral("frmmov_bordero");
    m.tabela = "MOV_BORDERO";
    m.chave = {"EMPRESA", "CADASTRO"};
    m.lider = "1";
    m.gerador = true;
    m.colunasGuardadas = ", EMISSAO, TOTAL, CONTA, TIPO_BORDERO";
    m.valoresGuardados = ", DATE '2024-06-20', 0, 2, 'Desconto Duplicata'";
    m.primeiroCampo = QStringLiteral("edtnumero");
    m.cabecalhoValido = [](forms::JanelaMovimento&, Driver& d) {
        d.digita(QStringLiteral("edtsituacao_titulo"), QStringLiteral("5"));
        d.digita(QStringLiteral("edtconta"), QString::number(ContasReceberTest::kBanco));
    };
    m.colunaConferida = "SITUACAO_TITULO";
    m.valorValido = QStringLiteral("5");
    m.valorGuardado = QStringLiteral("6");
    m.campoAlterado = QStringLiteral("edtconta");
    m.recusaAlterar = QStringLiteral("Atenção: Não é Possível Alterar o Bordero. Verifique...");
    return {m};
}

template <class Membros>
class JanelaMovimentoTest : public Membros::Base {
protected:
    void SetUp() override {
        Membros::Base::SetUp();
        if (this->HasFatalFailure() || this->IsSkipped()) {
            return;
        }
        numero_documento = 0;
        registroServico = consultaServico = 0;
        prepara();
    }
    void TearDown() override {
        numero_documento = 0;
        encerra();
        filhoRegistro = {};
        modelo_documento_fiscal.clear();
        Membros::Base::TearDown();
    }
    void prepara() {}
    void encerra() {}
    std::vector<MembroMovimento> membros() { return Membros::membros(); }
    // The window as the program opens it (or the test member), shown.
    std::unique_ptr<forms::JanelaMovimento> abre(const MembroMovimento& m) {
        if (!m.tela.isEmpty()) {
            std::unique_ptr<QDialog> tela = criaTela(m.tela);
            if (auto* j = dynamic_cast<forms::JanelaMovimento*>(tela.get())) {
                tela.release();
                return std::unique_ptr<forms::JanelaMovimento>(j);
            }
            ADD_FAILURE() << m.tela.toStdString() << " is no movement window";
            return nullptr;
        }
        return m.cria();
    }
    // A header stored by another workstation (through the generator, when the member numbers so).
    void guarda(const MembroMovimento& m, int numero) {
        std::string colunas;
        for (const std::string& c : m.chave) {
            colunas += c + ", ";
        }
        this->executa("INSERT INTO " + m.tabela + " (" + colunas + m.colunaConferida + m.colunasGuardadas + ") VALUES (" +
                      m.lider + ", " + std::to_string(numero) + ", " + m.valorGuardado.toStdString() + m.valoresGuardados +
                      ")");
        const QString tabela = m.nomeGerador.isEmpty() ? QString::fromStdString(m.tabela) : m.nomeGerador;
        while (m.gerador && consulta_proximo_codigo(this->banco(), tabela) <= numero) {
            gera_proximo_codigo(this->banco(), tabela);
        }
    }
    void apaga(const MembroMovimento& m) {
        if (!m.tabelaLinhas.empty()) {
            this->executa("DELETE FROM " + m.tabelaLinhas);
        }
        for (const std::string& espelho : m.tabelasEspelho) {
            this->executa("DELETE FROM " + espelho);
        }
        this->executa("DELETE FROM " + m.tabela);
    }
    int conta(const std::string& tabela) {
        return this->linhas(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromStdString(tabela)).value(0).toInt();
    }
    QString le(const MembroMovimento& m, const std::string& coluna, int numero) {
        return this->linhas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                .arg(QString::fromStdString(coluna), QString::fromStdString(m.tabela),
                                     QString::fromStdString(m.chave.back()))
                                .arg(numero))
            .value(0);
    }
    // The number shown, whatever zeros the member pads it with.
    static QString numeroMostrado(Driver& d) {
        const QString t = d.texto(QStringLiteral("edtnumero"));
        return t.isEmpty() ? t : QString::number(t.toInt());
    }
    static db::ClientDataSet& linhasDe(forms::JanelaMovimento& j, const MembroMovimento& m) {
        return j.registro().detalhe(j.declaracao().grades.at(m.grade).detalhe);
    }
    static QTableView* tabela(forms::JanelaMovimento& j, const MembroMovimento& m) { return j.tabela(m.grade); }
    static int coluna(forms::JanelaMovimento& j, const MembroMovimento& m, const std::string& campo) {
        const auto& colunas = j.declaracao().grades.at(m.grade).colunas;
        for (std::size_t i = 0; i < colunas.size(); ++i) {
            if (colunas[i].campo == campo) {
                return static_cast<int>(i);
            }
        }
        ADD_FAILURE() << "no column " << campo;
        return -1;
    }
    // Into the grid (on its tab): the header is checked and posted, a line starts at the entry column.
    static void entraGrade(forms::JanelaMovimento& j, const MembroMovimento& m) {
        QApplication::setActiveWindow(&j);
        QTableView* t = tabela(j, m);
        for (QWidget* p = t->parentWidget(); p && p != &j; p = p->parentWidget()) {
            if (auto* abas = qobject_cast<QTabWidget*>(p)) {
                for (int i = 0; i < abas->count(); ++i) {
                    if (abas->widget(i)->isAncestorOf(t)) {
                        abas->setCurrentIndex(i);
                    }
                }
            }
        }
        t->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    static void digitaCelula(const QString& texto) {
        for (const QChar c : texto) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // What the window left for after the keystroke (a new line) runs, as between keystrokes.
        QCoreApplication::processEvents();
    }
    static int colunaAtual(forms::JanelaMovimento& j, const MembroMovimento& m) {
        return tabela(j, m)->currentIndex().column();
    }
    // Enter through the cells between until the cursor stands on `alvo`.
    static void avancaAte(forms::JanelaMovimento& j, const MembroMovimento& m, int alvo) {
        for (int n = 0; n < 60 && colunaAtual(j, m) != alvo; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        ASSERT_EQ(colunaAtual(j, m), alvo);
    }
    // A whole line: the entry text, quantity and value, then Enter past the last column, which
    // posts it and starts the next.
    static void digitaLinha(forms::JanelaMovimento& j, const MembroMovimento& m, const QString& quantidade,
                            const QString& valor) {
        db::ClientDataSet& l = linhasDe(j, m);
        const int antes = l.recordCount();
        if (m.linhasPorPainel) {
            m.linhaPainel(l, quantidade, valor);
            EXPECT_EQ(l.recordCount(), antes + 1);
            return;
        }
        digitaCelula(m.textosLinha.isEmpty() ? m.textoLinha : m.textosLinha.at(antes % m.textosLinha.size()));
        if (!m.linhaLida) {
            avancaAte(j, m, coluna(j, m, m.colunaQuantidade));
            digitaCelula(quantidade);
        }
        if (!m.linhaLida && !m.colunaValor.empty()) {
            avancaAte(j, m, coluna(j, m, m.colunaValor));
            digitaCelula(valor);
        }
        for (int n = 0; n < 60 && l.recordCount() == antes; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        EXPECT_EQ(l.recordCount(), antes + 1);
    }
    // The member's lines from its button, its question answered "Sim".
    static void geraLinhas(forms::JanelaMovimento& j, Driver& d, const MembroMovimento& m) {
        if (m.acaoPergunta) {
            messages().answers.push_back(true);
        }
        d.clica(m.acaoLinhas);
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&j);
    }
    // "Gravar" by F10: the windows the member's save opens worked by their scripts, its
    // questions answered.
    static void grava(forms::JanelaMovimento& j, const MembroMovimento& m, Driver& d, bool alteracao = false) {
        if (m.completaAntesGravar) {
            m.completaAntesGravar(j, d);
        }
        messages().answers =
            alteracao && !m.respostasAlteracao.empty() ? m.respostasAlteracao : m.respostasGravacao;
        QStringList nomes;
        std::vector<std::function<void(Driver&)>> roteiros;
        for (const auto& [nome, roteiro] : m.janelasGravacao) {
            nomes << nome;
            roteiros.push_back(roteiro ? roteiro : [](Driver&) {});
        }
        EXPECT_EQ(comJanelas([&d] { d.tecla(Qt::Key_F10); }, roteiros), nomes);
        messages().answers.clear();
    }
    // A successful save says only what the member's own follow-up says.
    void confereGravacao(const MembroMovimento& m) { confereMensagens(m.mensagensGravacao); }
    void confereAlteracao(const MembroMovimento& m) {
        confereMensagens(m.mensagensAlteracao.isEmpty() ? m.mensagensGravacao : m.mensagensAlteracao);
    }
    // An expected message given as "re:" and a pattern names what varies from case to case
    // (the number a record was stored under).
    void confereMensagens(const QStringList& esperadas) {
        const QStringList obtidas = mensagens();
        ASSERT_EQ(obtidas.size(), esperadas.size()) << obtidas.join(QLatin1Char('\n')).toStdString();
        for (qsizetype i = 0; i < obtidas.size(); ++i) {
            if (esperadas[i].startsWith(QLatin1String("re:"))) {
                const QRegularExpression padrao(QRegularExpression::anchoredPattern(esperadas[i].mid(3)));
                EXPECT_TRUE(padrao.match(obtidas[i]).hasMatch()) << obtidas[i].toStdString();
            } else {
                EXPECT_EQ(obtidas[i], esperadas[i]);
            }
        }
    }
};

// The sales invoice window's fixture company issues NF-e to a customer ready for them.
template <>
void JanelaMovimentoTest<MembrosVenda>::prepara() {
    registra_tela_nota_fiscal_venda();
    modelo_documento_fiscal = QStringLiteral("NFe");
    empresa("UTILIZA_NFE = '2', VENDEDOR_PADRAO_NFE = NULL");
    clienteCompleto();
}

template <>
void JanelaMovimentoTest<MembrosCompra>::prepara() {
    registra_tela_nota_fiscal_compra();
    registra_tela_previsao_pedido_compra();
}

// The CT-e as menu 3.3.3.1 opens it: key company, series and number, MAX + 1 per series; its value
// lines are the grid the table types (a value type, then the value). The CT-e OS as menu
// 3.3.3.4 opens it.
std::vector<MembroMovimento> MembrosTransporte::membros() {
    static const QString kGeracao =
        QStringLiteral("Confirmação: Desejas Gerar o Arquivo XML do Conhecimento de Transporte ?");
    MembroMovimento m;
    m.nome = QStringLiteral("conhecimento de transporte");
    m.tela = QStringLiteral("frmmov_conhecimento_transporte");
    m.tabela = "MOV_CONHECIMENTO_TRANSPORTE";
    m.chave = {"EMPRESA", "SERIE", "NUMERO"};
    m.lider = "1, 1";
    // A pending CT-e whose header passes the save's checks.
    m.colunasGuardadas =
        ", DESTINATARIO, STATUS, EMISSAO, PREVISAO_ENTREGA, PRODUTO_PREDOMINANTE, NATUREZA_OPERACAO, TRIBUTO_ICMS, "
        "TIPO_TOMADOR, TIPO_CTE, UNIDADE_NOTA_FISCAL";
    m.valoresGuardados =
        ", 502, 'CTE Pendente', CURRENT_DATE, CURRENT_DATE + 3, 'MÓVEIS', '5.353.01', '000', 'Remetente', "
        "'CT-e Normal', 'KG'";
    m.tabelaLinhas = "MOV_IT_CONHECIMENTO_VALOR";
    m.grade = 1;
    m.primeiroCampo = QStringLiteral("edtremetente");
    m.cabecalhoValido = [](forms::JanelaMovimento& j, Driver& d) {
        d.digita(QStringLiteral("edtremetente"), QStringLiteral("501"));
        d.digita(QStringLiteral("edtdestinatario"), QStringLiteral("502"));
        d.digita(QStringLiteral("edtprevisao_entrega"), QDate::currentDate().addDays(3).toString(QStringLiteral("dd/MM/yyyy")));
        d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("535301"));
        d.foca(QStringLiteral("edtproduto_predominante"));
        db::ClientDataSet& c = j.cabecalho();
        c.fieldByName("UNIDADE_NOTA_FISCAL").setValue("KG");
        c.fieldByName("TIPO_TOMADOR").setValue("Remetente");
    };
    m.colunaConferida = "REMETENTE";
    m.valorValido = QStringLiteral("501");
    m.valorGuardado = QStringLiteral("503");
    m.campoAlterado = QStringLiteral("edtplaca");
    m.colunaAlterada = "PLACA";
    m.valorAlterado = QStringLiteral("XYZ9876");
    m.textoLinha = QStringLiteral("2");
    m.colunaAposEntrada = 2;
    m.colunaQuantidade = "VALOR";
    m.colunaValor.clear();
    m.linhaGravada = "1|1|1.5";
    m.colunaLimitada = "CONHECIMENTO_TIPO_VALOR_DESC";
    m.teclasProprias = true;  // conhecimento_transporte_tests
    m.numeroFixoNaGrade = true;
    // Every save offers the XML (answered "Não"); a stored CT-e without value lines is asked
    // about them first ("Sim").
    m.mensagensGravacao = {kGeracao};
    m.respostasGravacao = {false};
    m.mensagensAlteracao = {QStringLiteral("Confirmação: Não foram informados os componentes do valor da prestação de "
                                           "serviço. Deseja continuar assim mesmo?"),
                            kGeracao};
    m.respostasAlteracao = {true, false};

    // The CT-e OS, a header only under the company's CT-e OS series (1 here, the series handed
    // over with the number), from the taker to the value that makes its total.
    MembroMovimento os;
    os.nome = QStringLiteral("conhecimento de transporte OS");
    os.tela = QStringLiteral("frmmov_conhecimento_transporte_os");
    os.tabela = "MOV_CTE_OS";
    os.chave = {"EMPRESA", "SERIE", "NUMERO"};
    os.lider = "1, 1";
    // A pending CT-e OS whose header passes the save's checks.
    os.colunasGuardadas =
        ", NOME_TOMADOR, STATUS, EMISSAO, NATUREZA_OPERACAO, TRIBUTO_ICMS, CIDADE_INICIO, "
        "CIDADE_TERMINO, QUANTIDADE, DESCRICAO_SERVICO, PLACA, FRETE_VALOR, TOTAL";
    os.valoresGuardados =
        ", 'DEPÓSITO CENTRAL LTDA', 'CTE Pendente', CURRENT_DATE, '5.353.01', '000', 3550308, "
        "3509502, 12, 'FRETAMENTO', 'ABC-1234', 100, 100";
    os.primeiroCampo = QStringLiteral("edttomador");
    os.cabecalhoValido = [](forms::JanelaMovimento&, Driver& d) {
        d.digita(QStringLiteral("edttomador"), QStringLiteral("501"));
        d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("535301"));
        d.digita(QStringLiteral("edtcidade_inicio"), QStringLiteral("3550308"));
        d.digita(QStringLiteral("edtcidade_termino"), QStringLiteral("3509502"));
        d.digita(QStringLiteral("edtquantidade"), QStringLiteral("12"));
        d.digita(QStringLiteral("edtdescricao_servico"), QStringLiteral("FRETAMENTO"));
        d.digita(QStringLiteral("edtplaca"), QStringLiteral("ABC1D23"));
        d.digita(QStringLiteral("edtfrete_valor"), QStringLiteral("100"));
        d.foca(QStringLiteral("edtvalor_outros"));
    };
    os.colunaConferida = "TOMADOR";
    os.valorValido = QStringLiteral("501");
    os.valorGuardado = QStringLiteral("503");
    os.campoAlterado = QStringLiteral("edtdescricao_servico");
    os.colunaAlterada = "DESCRICAO_SERVICO";
    os.valorAlterado = QStringLiteral("EXCURSAO");
    // Every save offers the XML, answered "Não": the CT-e OS stays pending.
    os.mensagensGravacao = {kGeracao};
    os.respostasGravacao = {false};
    return {m, os};
}

// The CT-e correction letter as menu 3.3.3.3 opens it: key company, series and number of the CT-e
// and the letter's sequence within it, MAX + 1 per CT-e taken again in the save; its corrections
// are the grid the table types (a registered field's code, then the right value).
std::vector<MembroMovimento> MembrosCartaCorrecao::membros() {
    // The CT-e typed in "Número" and left: a new letter under it, its next sequence shown.
    const auto escolheCte = [](forms::JanelaMovimento&, Driver& d) {
        d.digita(QStringLiteral("edtnumero_cte"), QStringLiteral("1"));
        d.foca(QStringLiteral("edtnumero"));
    };
    MembroMovimento m;
    m.nome = QStringLiteral("carta de correção do CT-e");
    m.tela = QStringLiteral("frmmov_carta_correcao_cte");
    m.tabela = "MOV_CARTA_CORRECAO_CTE";
    m.chave = {"EMPRESA", "SERIE", "NUMERO", "SEQ"};
    m.lider = "1, 1, 1";
    m.colunasGuardadas = ", EMISSAO, STATUS";
    m.valoresGuardados = ", TIMESTAMP '2026-12-02 10:00:00', 'CCE Pendente'";
    m.tabelaLinhas = "MOV_IT_CARTA_CORRECAO_CTE";
    m.primeiroCampo = QStringLiteral("edtnumero_cte");
    m.campoAlterar = QStringLiteral("edtemissao");
    m.escolheDono = escolheCte;
    m.cabecalhoValido = escolheCte;
    // A letter gets its batch only when it is sent, which the table declines.
    m.colunaConferida = "LOTE_CCE";
    m.valorValido = QStringLiteral("<null>");
    m.valorGuardado = QStringLiteral("7");
    m.campoAlterado = QStringLiteral("edtemissao");
    m.colunaAlterada = "EMISSAO";
    m.valorAlterado = QStringLiteral("20/06/2026");
    m.valorAlteradoGuardado = QStringLiteral("2026-06-20 00:00:00.000");
    // Opened from the menu it starts a new letter (or its lookup): a stored one by its sequence.
    m.abreNovo = true;
    m.textoLinha = QStringLiteral("1");
    m.colunaAposEntrada = 2;  // the field's description is shown, not typed
    m.colunaQuantidade = "VALOR_CORRECAO";
    m.colunaValor.clear();
    m.quantidade = QStringLiteral("abc1d23");
    m.linhaGravada = "2|1|ABC1D23";  // the value in capitals
    m.colunaLimitada = "VALOR_CORRECAO";
    // The code column's keys: F4 the fields' lookup, F3 their registration.
    m.colunaConsulta = 0;
    m.telaConsulta = QStringLiteral("frmcons_campos_carta_correcao_cte");
    m.telaRegistroConsulta = QStringLiteral("frmcad_campos_carta_correcao_cte");
    // Every save of a pending letter goes on to its sending, answered "Não": it stays pending.
    m.mensagensGravacao = {QStringLiteral(
        "Confirmação: Desejas Gerar o Arquivo XML da Carta de Correção Eletrônica do CTe?")};
    m.respostasGravacao = {false};
    return {m};
}

// The MDF-e as its menu entry opens it: key company, the company's MDF-e series (7 here) and
// number, MAX + 1 per series; its documents are the grid the table types (a CT-e's access key,
// which fills its series, number and unloading city). The drivers and the loading cities are
// picked from their lookups, which its own tests drive.
QString chaveManifesto(int cte) {
    return QString::fromStdString(chave_cte_teste(57, "11222333000181", cte));
}

std::vector<MembroMovimento> MembrosManifesto::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("manifesto de documentos fiscais");
    m.tela = QStringLiteral("frmmov_manifesto_documento_fiscal");
    m.tabela = "MOV_MANIFESTO_DOC_ELETRONICO";
    m.chave = {"EMPRESA", "SERIE", "NUMERO"};
    m.lider = "1, 7";
    // A pending manifest of the company's carrier and tractor, with its cargo's totals.
    m.colunasGuardadas =
        ", CODIGO_NUMERICO, EMISSAO, HORA, STATUS, UNIDADE_MEDIDA_CARGA, TIPO_DOCUMENTO, "
        "MODALIDADE_TRANSPORTE, FORMA_EMISSAO, TRANSPORTADORA, VEICULO_TRACAO, "
        "VALOR_TOTAL_MERCADORIA, PESO_TOTAL_MERCADORIA";
    m.valoresGuardados =
        ", 4321, DATE '2026-12-01', '08:00', 'MDFE Pendente', 'KG', 'CTe', 'Rodoviário', 'Normal', "
        "800, 1, 1000, 250";
    m.tabelaLinhas = "MOV_IT_MANIFESTO_DOCUMENTO";
    // Opened from the menu only, it starts a new manifest: a stored one by its number typed.
    m.abreNovo = true;
    m.primeiroCampo = QStringLiteral("edttransportadora");
    // The carrier is the company's own by default: route, tractor and the cargo's unit.
    m.cabecalhoValido = [](forms::JanelaMovimento& j, Driver& d) {
        d.digita(QStringLiteral("edtrota"), QStringLiteral("5"));
        d.digita(QStringLiteral("edtveiculo_tracao"), QStringLiteral("1"));
        d.foca(QStringLiteral("edttomador"));
        j.cabecalho().fieldByName("UNIDADE_MEDIDA_CARGA").setValue(QStringLiteral("KG"));
    };
    m.colunaConferida = "ROTA";
    m.valorValido = QStringLiteral("5");
    m.valorGuardado = QStringLiteral("6");
    m.campoAlterado = QStringLiteral("edthora");
    m.colunaAlterada = "HORA";
    m.valorAlterado = QStringLiteral("09:30");
    // Each key is a whole line: its Enter goes on to the unloading city, which the CT-e gave.
    m.textoLinha = chaveManifesto(55);
    m.textosLinha = {chaveManifesto(55), chaveManifesto(56)};
    m.linhaLida = true;
    m.colunaAposEntrada = 5;
    m.colunaQuantidade = "NUMERO_CTE";
    m.colunaValor.clear();
    m.linhaGravada = "2|1|55";
    m.colunaLimitada = "NOME_CIDADE_DESCARREGAMENTO";
    // F4 on the key: the authorised CT-e lookup; no registration.
    m.colunaConsulta = 0;
    m.telaConsulta = QStringLiteral("frmcons_conhecimento_transporte");
    // Without documents, drivers and loading cities the save refuses the manifest: driver 30
    // and Sao Paulo picked from their lookups, CT-e 55 typed when the table typed none.
    m.completaAntesGravar = [](forms::JanelaMovimento& j, Driver& d) {
        if (j.registro().detalhe(0).recordCount() == 0) {
            QApplication::setActiveWindow(&j);
            j.focaCampo(QStringLiteral("dbdocumentos"));
            QCoreApplication::processEvents();
            for (const QChar c : chaveManifesto(55)) {
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            }
            for (int n = 0; n < 2; ++n) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCoreApplication::processEvents();
            }
        }
        for (const auto& [grade, tela, codigo] :
             {std::tuple{std::size_t{1}, QStringLiteral("frmcons_condutor_veiculo"), 30},
              std::tuple{std::size_t{2}, QStringLiteral("frmcons_cidade"), 3550308}}) {
            if (j.registro().detalhe(grade).recordCount() > 0) {
                continue;
            }
            QApplication::setActiveWindow(&j);
            j.focaCampo(j.tabela(grade)->objectName());
            QCoreApplication::processEvents();
            TelaSubstituta consulta(tela, codigo);
            d.tecla(Qt::Key_F4);
            EXPECT_EQ(consulta.aberturas, 1);
        }
        QApplication::setActiveWindow(&j);
    };
    // Every save of a pending manifest offers its file, answered "Não": it stays pending.
    m.mensagensGravacao = {QStringLiteral("Confirmação: Desejas Gerar o Arquivo XML do Manifesto ?")};
    m.respostasGravacao = {false};
    return {m};
}

// A shipper's NF-e access key ending in `n` (its purchase invoice `n`).
QString chaveCarga(int n) {
    return QStringLiteral("3526120000000000019155001") +
           QString::number(n).rightJustified(19, QLatin1Char('0'));
}

// The freight invoice: the payer's delivered and authorised CT-e of the period come from
// "Filtrar", which asks nothing; each save asks whether to confirm and bill ("Não" here).
std::vector<MembroMovimento> MembrosFaturasTransporte::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("fatura de conhecimentos");
    m.tela = QStringLiteral("frmmov_conhecimento_transporte_gerar_faturas");
    m.tabela = "MOV_CONHECIMENTO_FATURA";
    m.chave = {"EMPRESA", "NUMERO"};
    m.lider = "1";
    m.gerador = true;
    m.colunasGuardadas = ", STATUS, DATA_INICIAL, DATA_FINAL, TOTAL";
    m.valoresGuardados = ", 'Pendente', DATE '2024-06-01', DATE '2024-06-30', 0";
    m.tabelaLinhas = "MOV_IT_CONHECIMENTO_FATURA";
    m.primeiroCampo = QStringLiteral("edttomador");
    m.cabecalhoValido = [](forms::JanelaMovimento&, Driver& d) {
        d.digita(QStringLiteral("edttomador"), QString::number(ContasReceberTest::kCliente));
        d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01062024"));
        d.digita(QStringLiteral("edtdata_final"), QStringLiteral("30062024"));
    };
    m.colunaConferida = "TOMADOR";
    m.valorValido = QString::number(ContasReceberTest::kCliente);
    m.valorGuardado = QString::number(ContasReceberTest::kIsento);
    m.campoAlterado = QStringLiteral("edttomador");
    m.colunaAlterada = "TOMADOR";
    m.valorAlterado = QString::number(ContasReceberTest::kCliente);
    m.colunaQuantidade = "VALOR";
    m.colunaValor.clear();
    m.linhaGravada = "2|1|150";
    m.linhaTotal = "VALOR";
    m.cabecalhoTotal = "TOTAL";
    m.acaoLinhas = QStringLiteral("btnfiltrar");
    m.linhasAcao = 1;
    m.acaoPergunta = false;
    m.exclusaoAcao = true;
    m.mensagensGravacao = {QStringLiteral("Confirmação: Deseja confirmar e gerar o financeiro?")};
    m.respostasGravacao = {false};
    return {m};
}

// The loading control and the goods receipt: NF-e read by their access keys, each Enter a line.
std::vector<MembroMovimento> MembrosCargaTransporte::membros() {
    // Both number from the generator, name person 700 in the checked column (704 in a stored
    // row) and read the three NF-e, the line's invoice in `lancamento` (one read twice is refused).
    const auto carga = [](MembroMovimento& m, const char* conferida, const char* lancamento) {
        m.chave = {"EMPRESA", "NUMERO"};
        m.lider = "1";
        m.gerador = true;
        m.colunaConferida = conferida;
        m.valorValido = QStringLiteral("700");
        m.valorGuardado = QStringLiteral("704");
        m.textoLinha = chaveCarga(1);
        m.textosLinha = {chaveCarga(1), chaveCarga(2), chaveCarga(3)};
        m.linhaLida = true;
        m.colunaQuantidade = lancamento;
        m.colunaValor.clear();
        m.linhaGravada = "2|1|1";
    };
    MembroMovimento c;
    carga(c, "TRANSPORTADORA", "NUMERO_NOTA_COMPRA");
    c.nome = QStringLiteral("controle de carregamento");
    c.tela = QStringLiteral("frmmov_controle_carregamento");
    c.tabela = "MOV_CONTROLE_CARREGAMENTO";
    c.colunasGuardadas = ", EMISSAO, STATUS";
    c.valoresGuardados = ", DATE '2026-12-01', 'Pré-Carregamento'";
    c.tabelaLinhas = "MOV_IT_CONTROLE_CARREGAMENTO";
    c.primeiroCampo = QStringLiteral("edttransportadora");
    c.cabecalhoValido = [](forms::JanelaMovimento&, Driver& d) {
        d.digita(QStringLiteral("edttransportadora"), QStringLiteral("700"));
        d.foca(QStringLiteral("edtnome_motorista"));
    };
    c.campoAlterado = QStringLiteral("edtnome_motorista");
    c.colunaAlterada = "NOME_MOTORISTA";
    c.valorAlterado = QStringLiteral("JOAO");
    c.mensagensGravacao = {QStringLiteral("Confirmação: Deseja fechar o carregamento?"),
                           QStringLiteral("Confirmação: Deseja imprimir o controle de carregamento?")};
    c.respostasGravacao = {false, false};  // neither closed nor printed

    // The goods receipt: the NF-e into its invoice grid, the shipper's lookup on its column;
    // every save asks whether to close it ("Não": stored pending).
    MembroMovimento r;
    carga(r, "TOMADOR", "NUMERO_LANCAMENTO_COMPRA");
    r.nome = QStringLiteral("recebimento de mercadorias");
    r.tela = QStringLiteral("frmmov_recebimento_mercadoria");
    r.tabela = "MOV_RECEBIMENTO_MERCADORIA";
    r.colunasGuardadas = ", STATUS, RECEBIMENTO, TIPO_SERVICO_CTE";
    r.valoresGuardados = ", 'Pendente', CURRENT_DATE, 'Normal'";
    r.tabelaLinhas = "MOV_IT_RECEBIMENTO_MERCAD_NOTA";
    r.primeiroCampo = QStringLiteral("edttomador");
    r.cabecalhoValido = [](forms::JanelaMovimento&, Driver& d) {
        d.digita(QStringLiteral("edttomador"), QStringLiteral("700"));
        d.foca(QStringLiteral("edtrecebimento"));
    };
    r.campoAlterado = QStringLiteral("edttransportadora");
    r.colunaAlterada = "TRANSPORTADORA";
    r.valorAlterado = QStringLiteral("704");
    r.colunaLimitada = "IDENTIFICACAO_ARQUIVO_XML";
    r.colunaConsulta = 1;
    r.telaConsulta = QStringLiteral("frmcons_pessoa");
    r.mensagensGravacao = {QStringLiteral("Confirmação: Deseja fechar o recebimento?")};
    r.respostasGravacao = {false};
    r.perguntasAntesGravar = 1;
    return {c, r};
}

// The print after a save offers its destination (or, first, its option): left unchosen,
// nothing is printed.
void fechaDestinoSemEscolha() {
    static QTimer fechaDestino;
    if (!fechaDestino.isActive()) {
        QObject::connect(&fechaDestino, &QTimer::timeout, [] {
            if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                w && (w->objectName() == QLatin1String("frmDestino") ||
                      w->objectName() == QLatin1String("frmmov_recibo_opcao_impressao")) &&
                w->isVisible()) {
                w->reject();
            }
        });
        fechaDestino.start(0);
    }
}

template <>
void JanelaMovimentoTest<MembrosPedidoCompra>::prepara() {
    registra_tela_pedido_compra();
    fechaDestinoSemEscolha();
}

// The receipts name collection instruction 1.
template <>
void JanelaMovimentoTest<MembrosChequeRecebido>::prepara() {
    executa("INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'COBRAR')");
    fechaDestinoSemEscolha();
}

// The table types reasons 1 to 4 into the reason column (value column); 1 to 3 are entries.
template <>
void JanelaMovimentoTest<MembrosEstoque>::prepara() {
    for (int motivo : {1, 2, 3}) {
        executa("INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, TIPO_MOVIMENTACAO_ESTOQUE, "
                "INATIVO, GERA_CUSTO_MENSAL) VALUES (1, " +
                std::to_string(motivo) + ", 'AJUSTE " + std::to_string(motivo) + "', 'Entrada', '1', '1')");
    }
}

// One employee and one stock-controlled product of 3 at 2,50 for the inventory to list.
template <>
void JanelaMovimentoTest<MembrosInventario>::prepara() {
    registra_telas_estoque();
    pausa_final_barra_progresso = 0;
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, FUN_EMPRESA, TIPO_FUNCIONARIO) VALUES (50, 'JOSE ESTOQUISTA', 1, '2')");
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, ESTOQUE, CONTROLA_ESTOQUE, INATIVO, "
            "CUSTO_MEDIO) VALUES (1, 1, 'PARAFUSO', 'UN', 3, '2', '1', 2.5)");
}

// Three products of no line with cost and price, typed by their code.
template <>
void JanelaMovimentoTest<MembrosPromocao>::prepara() {
    registra_telas_estoque();
    executa("UPDATE CAD_EMPRESA SET USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum' WHERE CADASTRO = 1");
    for (int produto : {61, 62, 63}) {
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, PRECO_VENDA, PRECO_CUSTO, LINHA_PRODUTO, "
                "INATIVO) VALUES (1, " +
                std::to_string(produto) + ", 'PRODUTO " + std::to_string(produto) + "', 'UN', 10, 8, 0, '1')");
    }
    fechaDestinoSemEscolha();
}

// Opened from the menu: no document's customer or items.
template <>
void JanelaMovimentoTest<MembrosComprovanteEntrega>::prepara() {
    cliente_selecionado = 0;
    tipo_documento.clear();
    fechaDestinoSemEscolha();
}

// The titles' references; one customer under a maintenance contract of 99,99 a month.
template <>
void JanelaMovimentoTest<MembrosLancamentosReceber>::prepara() {
    referenciasTitulo();
    pausa_final_barra_progresso = 0;
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, CLI_CONTRATO_MANUTENCAO, "
            "CLI_DIA_CONTRATO_MANUTENCAO, CLI_VALOR_CONTRATO_MANUTENCAO, REAJUSTE_CONTRATO_MANUTENCAO, "
            "CLI_MES_INICIAL_MENSALIDADE, CLI_ANO_INICIAL_MENSALIDADE, CLI_13_SALARIO_MANUTENCAO) VALUES "
            "(30, 'ANA CONTRATO', '2', '1', '1', '1', '2', 15, 99.99, '1', 'Janeiro', 2024, '1')");
    fechaDestinoSemEscolha();
}

// The supplier advance and the transfer are banking windows.
template <>
void JanelaMovimentoTest<MembrosLancamentosPagar>::prepara() {
    registra_telas_banco();
}

// The situation the borderô gives its titles; the borderô is a banking window.
template <>
void JanelaMovimentoTest<MembrosBordero>::prepara() {
    registra_telas_banco();
    executa("INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'DESCONTADO')");
}

// The titles' references and an expense account.
template <>
void JanelaMovimentoTest<MembrosDespesa>::prepara() {
    referenciasTitulo();
    executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
            "VALUES (1, '02.01.01.01.001', 'ALUGUEL', 'Analítico', 'Despesa')");
}

// A carrier in SP issuing CT-e of series 1 between two registered companies.
template <>
void JanelaMovimentoTest<MembrosTransporte>::prepara() {
    transporte::registra_tela_conhecimento_transporte();
    for (const char* pessoa : {"501, 'MÓVEIS SÃO JOSÉ LTDA', 'Simples Nacional'", "502, 'LOJA DE CAMPINAS LTDA', 'Lucro Real ou Presumido'",
                               "503, 'DEPÓSITO CENTRAL LTDA', 'Lucro Real ou Presumido'"}) {
        executa(std::string("INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENQUADRAMENTO_TRIBUTARIO) VALUES (") + pessoa + ")");
    }
    executa("UPDATE CAD_NATUREZA_OPERACAO SET INCIDE_ICMS = '2', TRIBUTO_ICMS = '000' WHERE EMPRESA = 1 AND CADASTRO = '5.353.01'");
    executa("UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, ALIQUOTA_ICMS) "
            "VALUES ('SP', 'SAO PAULO', 12) MATCHING (ESTADO)");
    empresa("ESTADO = 'SP', SERIE_CTE = 1, FORMA_PAGAMENTO_CTE = 'A Pagar', PRODUTO_PADRAO_CTE = 'MÓVEIS', "
            "TOMADOR_CTE = NULL, REMETENTE_PADRAO_CTE = 501");
    // The CT-e OS: the same series, a second city and the authorisation the company needs.
    transporte::registra_tela_conhecimento_transporte_os();
    executa("UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) "
            "VALUES (3509502, 'CAMPINAS', 'SP')");
    empresa("SERIE_CTE_OS = 1, NUMERO_TAF = '123456789012', NUMERO_REGISTRO_ESTADUAL = NULL, "
            "CFOP_CTE_OS_INTERNA = NULL, CFOP_CTE_OS_EXTERNA = NULL");
    serie_documento = QStringLiteral("1");  // handed over with the number
}
template <>
void JanelaMovimentoTest<MembrosTransporte>::encerra() {
    serie_documento.clear();
}

// CT-e 1 of the company's CT-e series 1, and the correction field 1 (the plate); the fields'
// lookup and registration are transport windows.
template <>
void JanelaMovimentoTest<MembrosCartaCorrecao>::prepara() {
    registra_telas_transporte();
    empresa("SERIE_CTE = 1");
    executa("INSERT INTO CAD_CAMPOS_CARTA_CORRECAO_CTE (CADASTRO, DESCRICAO, GRUPO_CAMPO, "
            "NOME_CAMPO, TIPO_CAMPO) VALUES (1, 'PLACA DO VEICULO', 'veic', 'placa', 'Varchar')");
    executa("INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, "
            "NOME_DESTINATARIO, TOTAL) VALUES (1, 1, 1, DATE '2026-12-01', 'CTE Autorizada', "
            "'LOJA DE CAMPINAS LTDA', 150)");
}

// Two carriers as payers, the billing settings, and one CT-e of 150 issued in June whose
// transported invoice the first payer's goods receipt holds and which was delivered.
template <>
void JanelaMovimentoTest<MembrosFaturasTransporte>::prepara() {
    registra_telas_transporte();
    referenciasTitulo();
    executa("UPDATE CAD_PESSOA SET TIPO_TRANSPORTADORA = '2' WHERE CADASTRO IN (12, 13)");
    empresa("PLANO_CONTAS_CTE_SAIDA = '01.01.01.01.001', CENTRO_CUSTO_CTE_SAIDA = 1, "
            "INSTRUCAO_COBRANCA_CTE_SAIDA = 1, VENDEDOR_PADRAO_CTE = 20, "
            "TIPO_GERACAO_FATURA_CTE = 'Emissão do CT-e'");
    const std::string chave = "'35240600000000000000550010000000011'";
    executa("INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, STATUS, TOTAL, EMISSAO, "
            "DESTINATARIO, NOME_DESTINATARIO, CEP_DESTINATARIO, NOME_CIDADE_DESTINATARIO, "
            "ESTADO_DESTINATARIO) VALUES (1, 1, 1, 'CTE Autorizada', 150, DATE '2024-06-10', 12, "
            "'DESTINO 1', '01.001-000', 'SAO PAULO', 'SP')");
    executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, IDENTIFICACAO_ARQUIVO_XML) VALUES (1, 11, " +
            chave + ")");
    executa("INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, STATUS, TOMADOR) VALUES "
            "(1, 11, 'Lançado', 12)");
    executa("INSERT INTO MOV_IT_RECEBIMENTO_MERCAD_NOTA (EMPRESA, NUMERO, SEQ, NUMERO_LANCAMENTO_COMPRA) "
            "VALUES (1, 11, 1, 11)");
    executa("INSERT INTO MOV_IT_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, SEQ, ARQUIVO_XML_NFE) "
            "VALUES (1, 1, 1, 1, " + chave + ")");
    executa("INSERT INTO MOV_IT_NOTA_COMPRA_ENTREGA (EMPRESA, NUMERO, NUMERO_NOTA_COMPRA, DATA_HORA, "
            "OCORRENCIA_TRANSPORTE) VALUES (1, 1, 11, DATE '2024-06-12', 'Entregue')");
}

// The carriers 700 and 704, a shipper and a consignee, and three shippers' NF-e entered as
// purchase invoices (the database takes each access key from its file name).
template <>
void JanelaMovimentoTest<MembrosCargaTransporte>::prepara() {
    registra_telas_transporte();
    consultas::registra_telas();  // the shipper's lookup
    for (const char* pessoa : {"700, 'RAPIDO SUL', '2', '1'", "704, 'EXPRESSO NORTE', '2', '1'",
                               "701, 'MOVEIS SAO JOSE', '1', '2'", "702, 'LOJA DE CAMPINAS', '1', '1'"}) {
        executa(std::string("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA, TIPO_FORNECEDOR) VALUES (") +
                pessoa + ")");
    }
    for (int n : {1, 2, 3}) {
        executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, "
                "FORNECEDOR, DESTINATARIO, STATUS, TOTAL_NOTA, QUANTIDADE, PESO_LIQUIDO, IDENTIFICACAO_ARQUIVO_XML) "
                "VALUES (1, " +
                std::to_string(n) + ", " + std::to_string(4566 + n) + ", '1', 701, 702, 'Lançada', 100, 2, 10, '" +
                chaveCarga(n).toStdString() + "')");
    }
}

// The company's carrier with its tractor and driver, routes 5 and 6, and two authorised CT-e of
// the company unloaded in Curitiba; the company issues MDF-e of series 7.
template <>
void JanelaMovimentoTest<MembrosManifesto>::prepara() {
    registra_telas_transporte();
    for (const char* sql : {
             "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3550308, "
             "'SAO PAULO', 'SP')",
             "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (4106902, "
             "'CURITIBA', 'PR')",
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, TIPO_TRANSPORTADORA, TRA_RNTRC) "
             "VALUES (800, 'TRANSPORTES PROPRIOS LTDA', '11.222.333/0001-81', '2', '12345678')",
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE) VALUES (802, 'CLIENTE CURITIBA', "
             "4106902)",
             "INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (5, 'SP-PR')",
             "INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (6, 'SP-SC')",
             "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, TIPO, PLACA, "
             "ESTADO_PLACA, TARA, CAPACIDADE_KG) VALUES (800, 1, 'Tração', 'ABC1D23', 'SP', 8000, 0)",
             "INSERT INTO CAD_CONDUTOR_VEICULO (CADASTRO, TRANSPORTADORA, NOME, CPF) VALUES "
             "(30, 800, 'JOSE MOTORISTA', '123.456.789-09')",
         }) {
        executa(sql);
    }
    for (int cte : {55, 56}) {
        executa(
            "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, "
            "DESTINATARIO, CIDADE_DESTINATARIO, NOME_CIDADE_DESTINATARIO, TOTAL_NOTA_FISCAL, FRETE_PESO, TOTAL, "
            "IDENTIFICACAO_ARQUIVO_XML_CTE) VALUES (1, 1, " +
            std::to_string(cte) +
            ", DATE '2026-12-01', 'CTE Autorizada', 802, 4106902, 'CURITIBA', 1000, 250, 10, '" +
            chaveManifesto(cte).toStdString() + "-cte.xml')");
    }
    empresa("SERIE_MDFE = 7");
    serie_documento.clear();
}

// The Reduction Z records as the support window opens them: numbered by the company's generator,
// opened clean, saved only with a totaliser (typed through the grid when the table has none).
std::vector<MembroMovimento> MembrosReducaoZ::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("redução Z");
    m.tela = QStringLiteral("frmmov_cupom_fiscal_reducao_z_manutencao");
    m.tabela = "MOV_CUPOM_FISCAL_REDUCAO_Z";
    m.chave = {"EMPRESA", "NUMERO"};
    m.lider = "1";
    m.gerador = true;
    m.colunasGuardadas =
        ", MARCA_IMPRESSORA_FISCAL, MODELO_IMPRESSORA_FISCAL, NUMERO_SERIE_IMPRESSORA_FISCAL, DATA_EMISSAO, "
        "HORA_EMISSAO, DATA_MOVIMENTO, NUMERO_SERIE_CRIPTOGRAFADO, DATA_MOVIMENTO_CRIPTOGRAFADO";
    m.valoresGuardados = ", 'DARUMA', 'FS700', 'DR0911', DATE '2026-11-30', TIME '22:00:00', DATE '2026-11-29', 'X', 'Y'";
    m.tabelaLinhas = "MOV_IT_CUPOM_FISCAL_REDUCAO_Z";
    m.tabelasEspelho = {"MOV_CUPOM_REDUCAO_Z_ESPELHO_2"};
    m.mantemGravado = true;
    m.primeiroCampo = QStringLiteral("edtmarca_impressora_fiscal");
    m.cabecalhoValido = [](forms::JanelaMovimento&, Driver& d) {
        d.digita(QStringLiteral("edtmarca_impressora_fiscal"), QStringLiteral("BEMATECH"));
        d.digita(QStringLiteral("edtmodelo_impressora_fiscal"), QStringLiteral("MP-4200"));
        d.digita(QStringLiteral("edtnumero_serie_impressora_fiscal"), QStringLiteral("BE0911"));
        d.digita(QStringLiteral("edtnumero_caixa"), QStringLiteral("7"));
        d.digita(QStringLiteral("edtdata_emissao"), QStringLiteral("02/12/2026"));
        d.digita(QStringLiteral("edthora_emissao"), QStringLiteral("23:10:05"));
        d.digita(QStringLiteral("edtdata_movimento"), QStringLiteral("01/12/2026"));
    };
    m.colunaConferida = "NUMERO_CAIXA";
    m.valorValido = QStringLiteral("7");
    m.valorGuardado = QStringLiteral("3");
    m.campoAlterado = QStringLiteral("edtcoo_inicial");
    m.colunaAlterada = "COO_INICIAL";
    m.valorAlterado = QStringLiteral("123");
    m.textoLinha = QStringLiteral("12");
    m.colunaAposEntrada = 1;
    m.colunaQuantidade = "TOTALIZADOR_PARCIAL";
    m.colunaValor = "TOTAL";
    m.linhaGravada = "2|1|1.5|4";
    m.abreNovo = true;
    m.mensagensGravacao = {QStringLiteral("Atenção: Redução Z nº 2 gravada com sucesso.")};
    m.completaAntesGravar = [](forms::JanelaMovimento& j, Driver&) {
        db::ClientDataSet& l = j.registro().detalhe(0);
        if (l.state() != db::ClientDataSet::State::Browse || l.recordCount() > 0) {
            return;
        }
        QApplication::setActiveWindow(&j);
        j.tabela(0)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        for (const char* celula : {"18", "T1", "4"}) {
            for (const char c : std::string(celula)) {
                QTest::keyClick(QApplication::focusWidget(), c);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCoreApplication::processEvents();
    };
    return {m};
}

template <>
void JanelaMovimentoTest<MembrosReducaoZ>::prepara() {
    registra_tela_reducao_z_manutencao();
    instalacao::registra_telas(banco(), {{QStringLiteral("frmmov_cupom_fiscal_reducao_z_manutencao"),
                                          QStringLiteral("Manutenção das Reduções Z"), {}}});
    instalacao::concede_direitos_administrador(banco(), 1);
}

// The workshop closing window over the order handed to it.
std::vector<MembroMovimento> MembrosBaixaOficina::membros() {
    MembroMovimento m;
    m.nome = QStringLiteral("Baixa da Ordem de Serviço");
    m.tela = QStringLiteral("frmmov_ordem_servico_oficina_mecanica_baixa");
    m.tabela = "MOV_ORDEM_SERVICO";
    m.chave = {"EMPRESA", "NUMERO"};
    m.lider = "1";
    m.colunaConferida = "STATUS";
    m.valorGuardado = QStringLiteral("'Aberta'");
    m.colunasGuardadas = ", DESCRICAO, EMISSAO, TIPO_ORDEM_SERVICO_MECANICA, EMISSAO_CRIPTOGRAFADO, DAV_IMPRESSO";
    m.valoresGuardados = ", 'REVISAO', '2026-05-20', 'Normal', 'X', '1'";
    m.tabelaLinhas = "MOV_IT_ORDEM_SERVICO";
    m.tabelasEspelho = {"MOV_IT_DAV_ESPELHO", "MOV_DAV_ESPELHO"};
    m.primeiroCampo = QStringLiteral("dbordem_servico");
    m.campoAlterado = QStringLiteral("edtvalor_frete");
    m.documentoEntregue = true;
    return {m};
}

template <>
void JanelaMovimentoTest<MembrosBaixaOficina>::prepara() {
    registra_tela_baixa_ordem_servico();
    direitos(ordem_servico::kTelaOrdemServico, true, true, true);
}

using Membros =
    ::testing::Types<MembrosTeste, MembrosVenda, MembrosCompra, MembrosPedidoCompra, MembrosEstoque, MembrosInventario,
                     MembrosChequeRecebido, MembrosChequeEmitido, MembrosComprovanteEntrega, MembrosPromocao,
                     MembrosLancamentosReceber, MembrosLancamentosPagar, MembrosDespesa, MembrosBordero, MembrosTransporte,
                     MembrosFaturasTransporte, MembrosCargaTransporte, MembrosCartaCorrecao, MembrosManifesto,
                     MembrosReducaoZ, MembrosBaixaOficina>;
TYPED_TEST_SUITE(JanelaMovimentoTest, Membros);

TYPED_TEST(JanelaMovimentoTest, LimparShowsTheNextNumberAndClosingAnUntouchedRecordAsksNothing) {
    for (const auto& m : this->membros()) {
        SCOPED_TRACE(m.nome.toStdString());
        if (m.documentoEntregue) {
            // The record handed over is shown open for its change, with no number to type;
            // closing it untouched asks nothing.
            this->guarda(m, 4);
            *m.entregue = 4;
            auto j = this->abre(m);
            ASSERT_TRUE(j);
            Driver d(j.get());
            EXPECT_EQ(mensagens(), QStringList());
            EXPECT_EQ(d.focado(), m.primeiroCampo);
            EXPECT_FALSE(d.visivel(QStringLiteral("edtnumero")));
            EXPECT_FALSE(d.visivel(QStringLiteral("btnalterar")));
            EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
            EXPECT_TRUE(j->emEdicao());
            j->reject();
            EXPECT_FALSE(j->isVisible());
            EXPECT_EQ(mensagens(), QStringList());
            this->apaga(m);
            continue;
        }
        this->guarda(m, 4);
        auto j = this->abre(m);
        ASSERT_TRUE(j);
        Driver d(j.get());
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(d.focado(), m.primeiroCampo);
        if (m.escolheDono) {
            m.escolheDono(*j, d);
        }
        EXPECT_EQ(this->numeroMostrado(d), QStringLiteral("5"));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
        EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
        j->reject();
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(mensagens(), QStringList());
        this->apaga(m);
    }
}

TYPED_TEST(JanelaMovimentoTest, EnteringTheGridChecksAndPostsTheHeaderButStoresOnlyWithGravarFocused) {
    for (const auto& m : this->membros()) {
        SCOPED_TRACE(m.nome.toStdString());
        if (m.documentoEntregue) {
            continue;  // about new or navigated records
        }
        auto j = this->abre(m);
        ASSERT_TRUE(j);
        Driver d(j.get());
        if (m.tabelaLinhas.empty()) {
            // A header only: "Gravar" checks it; clicked without the focus it stores nothing.
            d.foca(QStringLiteral("btngravar"));
            d.tecla(Qt::Key_F10);
            EXPECT_EQ(mensagens().size(), 1);
            EXPECT_EQ(this->conta(m.tabela), 0);
            m.cabecalhoValido(*j, d);
            d.clica(QStringLiteral("btngravar"));
            EXPECT_EQ(mensagens(), QStringList());
            EXPECT_EQ(this->conta(m.tabela), 0);
            this->guarda(m, 1);  // another workstation takes the number shown
            d.foca(QStringLiteral("btngravar"));
            this->grava(*j, m, d);
            this->confereGravacao(m);
            EXPECT_EQ(this->linhas(QStringLiteral("SELECT %3, %1 FROM %2 ORDER BY %3")
                                       .arg(QString::fromStdString(m.colunaConferida), QString::fromStdString(m.tabela),
                                            QString::fromStdString(m.chave.back()))),
                      (QStringList{QStringLiteral("1|") + m.valorGuardado, QStringLiteral("2|") + m.valorValido}));
            EXPECT_EQ(numero_documento, 2);
            EXPECT_EQ(this->numeroMostrado(d), QStringLiteral("3"));
            j->reject();
            EXPECT_EQ(mensagens(), QStringList());
            this->apaga(m);
            continue;
        }
        db::ClientDataSet& l = this->linhasDe(*j, m);
        // An invalid header keeps the lines out.
        if (m.acaoLinhas.isEmpty()) {
            this->entraGrade(*j, m);
        } else {
            d.clica(m.acaoLinhas);
        }
        EXPECT_EQ(mensagens().size(), m.acaoLinhas.isEmpty() || m.acaoPergunta ? 1 : 0);
        EXPECT_EQ(l.state(), db::ClientDataSet::State::Browse);
        EXPECT_EQ(l.recordCount(), 0);

        m.cabecalhoValido(*j, d);
        this->entraGrade(*j, m);
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(j->cabecalho().state(), db::ClientDataSet::State::Browse);  // posted into memory
        if (!m.acaoLinhas.isEmpty()) {
            // The grid starts no line: they come from the button.
            EXPECT_EQ(l.state(), db::ClientDataSet::State::Browse);
            EXPECT_EQ(l.recordCount(), 0);
            this->geraLinhas(*j, d, m);
            EXPECT_EQ(mensagens().size(), m.acaoPergunta ? 1 : 0);  // its question
            EXPECT_EQ(l.recordCount(), m.linhasAcao);
        } else if (m.linhasPorPainel) {
            l.cancel();
            this->digitaLinha(*j, m, m.quantidade, QStringLiteral("4"));
        } else {
            ASSERT_EQ(l.state(), db::ClientDataSet::State::Insert);
            EXPECT_EQ(this->colunaAtual(*j, m), m.colunaEntrada);
            this->digitaCelula(m.textoLinha);
            EXPECT_EQ(this->colunaAtual(*j, m), m.colunaAposEntrada);  // skipped columns passed over
            if (!m.linhaLida) {
                this->avancaAte(*j, m, this->coluna(*j, m, m.colunaQuantidade));
                this->digitaCelula(m.quantidade);
            }
            // (a quantity in the last column posts its line at once: the stored line shows it)
            if (!m.linhaLida && !m.colunaValor.empty()) {
                EXPECT_DOUBLE_EQ(l.fieldByName(m.colunaQuantidade).asFloat(), m.quantidade.toDouble());
                this->avancaAte(*j, m, this->coluna(*j, m, m.colunaValor));
                this->digitaCelula(QStringLiteral("4"));
            }
            for (int n = 0; n < 60 && l.recordCount() == 0; ++n) {  // past the last column: posted, a new line starts
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            EXPECT_EQ(l.recordCount(), 1);
            EXPECT_EQ(l.state(), db::ClientDataSet::State::Insert);
        }
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(this->conta(m.tabela), 0);

        // "Gravar" clicked without the focus only checks and posts again.
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(this->conta(m.tabela), 0);
        if (!m.numeroFixoNaGrade) {
            this->guarda(m, 1);  // another workstation takes the number shown
        }
        this->grava(*j, m, d);
        this->confereGravacao(m);
        const int gravado = m.numeroFixoNaGrade ? 1 : 2;
        const QStringList gravados = m.numeroFixoNaGrade ? QStringList{QStringLiteral("1|") + m.valorValido}
                                                         : QStringList{QStringLiteral("1|") + m.valorGuardado,
                                                                       QStringLiteral("2|") + m.valorValido};
        const QString numero = QString::fromStdString(m.chave.back());
        EXPECT_EQ(this->linhas(QStringLiteral("SELECT %3, %1 FROM %2 ORDER BY %3")
                                   .arg(QString::fromStdString(m.colunaConferida), QString::fromStdString(m.tabela),
                                        numero)),
                  gravados);
        // The untouched line after it is not stored.
        EXPECT_EQ(this->linhas(QStringLiteral("SELECT %4, %5, %1%2 FROM %3")
                                   .arg(QString::fromStdString(m.colunaQuantidade),
                                        QString::fromStdString(m.colunaValor.empty() ? "" : ", " + m.colunaValor),
                                        QString::fromStdString(m.tabelaLinhas), numero,
                                        QString::fromStdString(j->declaracao().grades.at(m.grade).numeracao))),
                  QStringList{QString::fromStdString(m.linhaGravada)});
        EXPECT_EQ(numero_documento, gravado);
        if (m.escolheDono) {
            EXPECT_EQ(d.focado(), m.primeiroCampo);
            m.escolheDono(*j, d);
        }
        // Cleared for the next one, or the saved one kept.
        EXPECT_EQ(this->numeroMostrado(d), QString::number(m.mantemGravado ? gravado : gravado + 1));
        j->reject();
        EXPECT_EQ(mensagens(), QStringList());
        this->apaga(m);
    }
}

TYPED_TEST(JanelaMovimentoTest, GridKeysDeleteAsksThenAppendsAndF3F4GoByColumn) {
    for (const auto& m : this->membros()) {
        SCOPED_TRACE(m.nome.toStdString());
        if (m.documentoEntregue) {
            continue;  // about new or navigated records
        }
        if (m.tabelaLinhas.empty()) {
            continue;  // no grid
        }
        auto j = this->abre(m);
        ASSERT_TRUE(j);
        Driver d(j.get());
        const forms::DeclaracaoGradeMovimento& dg = j->declaracao().grades.at(m.grade);
        m.cabecalhoValido(*j, d);
        this->entraGrade(*j, m);
        auto& linhas = this->linhasDe(*j, m);
        if (!m.acaoLinhas.isEmpty()) {
            // Generated lines: the header sums them; the grid's keys neither add nor delete one.
            this->geraLinhas(*j, d, m);
            EXPECT_EQ(mensagens().size(), m.acaoPergunta ? 1 : 0);
            this->entraGrade(*j, m);
            EXPECT_EQ(linhas.state(), db::ClientDataSet::State::Browse);
            double total = 0;
            for (linhas.first(); !linhas.eof(); linhas.next()) {
                total += linhas.fieldByName(m.linhaTotal).asFloat();
            }
            EXPECT_GT(total, 0.0);
            EXPECT_DOUBLE_EQ(j->cabecalho().fieldByName(m.cabecalhoTotal).asFloat(), total);
            EXPECT_TRUE(dg.registro.empty() && dg.consulta.empty());
            QTableView* t = this->tabela(*j, m);
            if (!m.exclusaoAcao) {
                for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Insert, Qt::Key_Delete}) {
                    QTest::keyClick(t, tecla);
                }
                EXPECT_EQ(mensagens(), QStringList());
                EXPECT_EQ(linhas.state(), db::ClientDataSet::State::Browse);
                EXPECT_EQ(linhas.recordCount(), m.linhasAcao);
                EXPECT_FALSE(dg.pergunta_exclusao);
            } else {
                // Delete asks about a generated line: "Não" keeps it, "Sim" takes it out of the
                // sum; either way the empty line it leaves is never stored.
                ASSERT_TRUE(dg.pergunta_exclusao);
                linhas.first();
                QTest::keyClick(t, Qt::Key_Delete);
                EXPECT_EQ(mensagens().size(), 1);
                EXPECT_EQ(linhas.state(), db::ClientDataSet::State::Insert);
                linhas.cancel();
                EXPECT_EQ(linhas.recordCount(), m.linhasAcao);
                linhas.first();
                const double primeira = linhas.fieldByName(m.linhaTotal).asFloat();
                messages().answers.push_back(true);
                QTest::keyClick(t, Qt::Key_Delete);
                EXPECT_EQ(mensagens().size(), 1);
                linhas.cancel();
                EXPECT_EQ(linhas.recordCount(), m.linhasAcao - 1);
                EXPECT_DOUBLE_EQ(j->cabecalho().fieldByName(m.cabecalhoTotal).asFloat(),
                                 total - primeira);
            }
        } else {
            this->digitaLinha(*j, m, QStringLiteral("2"), QStringLiteral("1"));
            this->digitaLinha(*j, m, QStringLiteral("2"), QStringLiteral("1"));
            EXPECT_EQ(mensagens(), QStringList());
            linhas.cancel();
            ASSERT_EQ(linhas.recordCount(), 2);
            EXPECT_EQ(j->grade(m.grade).proximaSequencia(), 3);

            // The header's sum follows every post and deletion.
            const auto soma = [&] {
                return m.cabecalhoTotal.empty() ? 0.0 : j->cabecalho().fieldByName(m.cabecalhoTotal).asFloat();
            };
            EXPECT_EQ(dg.totais.empty(), m.cabecalhoTotal.empty());
            const auto poe = [&](double quantidade, double valor, double total) {
                linhas.edit();
                linhas.fieldByName(m.colunaQuantidade).setValue(quantidade);
                if (!m.colunaValor.empty()) {
                    linhas.fieldByName(m.colunaValor).setValue(valor);
                }
                if (!m.linhaTotal.empty()) {
                    linhas.fieldByName(m.linhaTotal).setValue(total);
                }
                linhas.post();
            };
            if (!m.linhaLida) {  // a line read carries no amount
                linhas.first();
                poe(1.25, 3.337, 4.17125);
                linhas.last();
                poe(1.0, 2.0, 2.0);
            }
            if (!m.cabecalhoTotal.empty()) {
                EXPECT_DOUBLE_EQ(soma(), 6.17);  // 4.17125 + 2, rounded
            }
            linhas.first();
            if (!dg.pergunta_exclusao) {
                // No question declared: Delete is not offered.
                QTest::keyClick(this->tabela(*j, m), Qt::Key_Delete);
                EXPECT_EQ(linhas.recordCount(), 2);
                EXPECT_EQ(mensagens(), QStringList());
            } else {
                // Delete answered "no": the line stays and a new one is appended.
                QTest::keyClick(this->tabela(*j, m), Qt::Key_Delete);
                EXPECT_EQ(mensagens().size(), 1);
                EXPECT_EQ(linhas.state(), db::ClientDataSet::State::Insert);
                linhas.cancel();
                EXPECT_EQ(linhas.recordCount(), 2);
                // Answered "yes" on the first: it goes; numbering goes on from the highest.
                linhas.first();
                messages().answers.push_back(true);
                QTest::keyClick(this->tabela(*j, m), Qt::Key_Delete);
                EXPECT_EQ(mensagens().size(), 1);
                EXPECT_EQ(linhas.fieldByName(dg.numeracao).asInteger(), 3);
                linhas.cancel();
                EXPECT_EQ(linhas.recordCount(), 1);
                if (!m.cabecalhoTotal.empty()) {
                    EXPECT_DOUBLE_EQ(soma(), 2.0);
                }
                // Ctrl+Delete never deletes.
                QTest::keyClick(this->tabela(*j, m), Qt::Key_Delete, Qt::ControlModifier);
                EXPECT_EQ(linhas.recordCount(), 1);
                EXPECT_EQ(mensagens(), QStringList());
                // The last line gone, the sum is 0.
                linhas.first();
                messages().answers.push_back(true);
                QTest::keyClick(this->tabela(*j, m), Qt::Key_Delete);
                EXPECT_EQ(mensagens().size(), 1);
                linhas.cancel();
                EXPECT_EQ(linhas.recordCount(), 0);
                if (!m.cabecalhoTotal.empty()) {
                    EXPECT_DOUBLE_EQ(soma(), 0.0);
                }
                j->grade(m.grade).novaLinha();
            }

            // F3 and F4 act on their column: F4 only while the record is being typed.
            if (m.teclasProprias) {
                EXPECT_FALSE(dg.registro.empty() && dg.consulta.empty());
            } else if (m.colunaRegistro >= 0) {
                QTableView* t = this->tabela(*j, m);
                t->setCurrentIndex(t->model()->index(t->currentIndex().row(), m.colunaRegistro));
                QTest::keyClick(t, Qt::Key_F3);
                QTest::keyClick(t, Qt::Key_F4);
                EXPECT_EQ(*m.aberturasRegistro, 1);
                EXPECT_EQ(*m.aberturasConsulta, 1);
                t->setCurrentIndex(t->model()->index(t->currentIndex().row(), this->coluna(*j, m, m.colunaQuantidade)));
                QTest::keyClick(t, Qt::Key_F3);
                EXPECT_EQ(*m.aberturasRegistro, 1);
            } else if (m.colunaConsulta >= 0) {
                // Its lookup on its column: F4 opens it by name (closed unchosen), F3 its
                // registration or nothing; off the column neither opens.
                QTableView* t = this->tabela(*j, m);
                EXPECT_TRUE(dg.registro.empty());
                t->setCurrentIndex(t->model()->index(t->currentIndex().row(), m.colunaConsulta));
                EXPECT_EQ(comJanelas([t] { QTest::keyClick(t, Qt::Key_F4); }),
                          QStringList{m.telaConsulta});
                EXPECT_EQ(comJanelas([t] { QTest::keyClick(t, Qt::Key_F3); }),
                          m.telaRegistroConsulta.isEmpty() ? QStringList() : QStringList{m.telaRegistroConsulta});
                const int fora = m.colunaConsulta != m.colunaEntrada ? m.colunaEntrada
                                                                      : this->coluna(*j, m, m.colunaQuantidade);
                t->setCurrentIndex(t->model()->index(t->currentIndex().row(), fora));
                EXPECT_EQ(comJanelas([t] { QTest::keyClick(t, Qt::Key_F4); }), QStringList());
                if (!m.telaRegistroConsulta.isEmpty()) {
                    EXPECT_EQ(comJanelas([t] { QTest::keyClick(t, Qt::Key_F3); }), QStringList());
                }
                EXPECT_EQ(mensagens(), QStringList());
            } else {
                EXPECT_TRUE(dg.registro.empty());
                EXPECT_TRUE(dg.consulta.empty());
            }

        }

        messages().answers.push_back(false);
        j->reject();  // changes pending: asked, "Não" keeps the window
        EXPECT_EQ(mensagens().size(), 1);
        EXPECT_TRUE(j->isVisible());
        messages().answers.push_back(true);
        j->reject();
        EXPECT_EQ(mensagens().size(), 1);
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(this->conta(m.tabela), 0);
    }
}

TYPED_TEST(JanelaMovimentoTest, StoredRecordsAreReadOnlyUntilAlterarLocksThemAndNumbersNavigate) {
    for (const auto& m : this->membros()) {
        SCOPED_TRACE(m.nome.toStdString());
        if (m.documentoEntregue) {
            continue;  // about new or navigated records
        }
        this->guarda(m, 2);
        this->guarda(m, 5);
        *m.entregue = 5;
        auto j = this->abre(m);
        ASSERT_TRUE(j);
        Driver d(j.get());
        if (m.escolheDono) {
            m.escolheDono(*j, d);
        }
        if (m.abreNovo) {
            EXPECT_EQ(this->numeroMostrado(d), QStringLiteral("6"));
            d.digita(QStringLiteral("edtnumero"), QStringLiteral("5"));
            d.foca(m.campoAlterado);
        }
        EXPECT_EQ(this->numeroMostrado(d), QStringLiteral("5"));
        EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
        EXPECT_TRUE(d.template controle<QLineEdit>(m.campoAlterado)->isReadOnly());
        EXPECT_FALSE(j->emEdicao());
        // No line starts in a record not opened for change, nor comes from the member's button.
        if (!m.tabelaLinhas.empty()) {
            this->entraGrade(*j, m);
            EXPECT_EQ(this->linhasDe(*j, m).state(), db::ClientDataSet::State::Browse);
        }
        if (!m.acaoLinhas.isEmpty()) {
            d.clica(m.acaoLinhas);
            EXPECT_EQ(this->linhasDe(*j, m).recordCount(), 0);
        }

        d.clica(QStringLiteral("btnAnterior"));
        EXPECT_EQ(this->numeroMostrado(d), QStringLiteral("2"));
        d.clica(QStringLiteral("btnAnterior"));  // the first stays
        EXPECT_EQ(this->numeroMostrado(d), QStringLiteral("2"));
        d.clica(QStringLiteral("btnProximo"));
        EXPECT_EQ(this->numeroMostrado(d), QStringLiteral("5"));

        // A free number below the next keeps it; a stored one opens it.
        d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
        d.foca(m.campoAlterado);
        EXPECT_EQ(j->registro().estado(), forms::RegistroMovimento::Estado::NovoDigitado);
        EXPECT_EQ(this->numeroMostrado(d), QStringLiteral("3"));
        EXPECT_TRUE(j->emEdicao());
        d.digita(QStringLiteral("edtnumero"), QStringLiteral("9"));
        d.foca(m.campoAlterado);
        EXPECT_EQ(j->registro().estado(), forms::RegistroMovimento::Estado::NovoNumerado);
        EXPECT_EQ(this->numeroMostrado(d), QStringLiteral("6"));
        d.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
        d.foca(m.campoAlterado);
        EXPECT_EQ(j->registro().estado(), forms::RegistroMovimento::Estado::Gravado);
        EXPECT_EQ(mensagens(), QStringList());

        if (!m.recusaAlterar.isEmpty()) {
            // Never changed: "Alterar" says so, locks nothing and leaves the record read only.
            d.clica(QStringLiteral("btnalterar"));
            EXPECT_EQ(mensagens(), QStringList{m.recusaAlterar});
            EXPECT_FALSE(j->registro().bloqueado());
            EXPECT_FALSE(j->emEdicao());
            EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
            EXPECT_TRUE(d.template controle<QLineEdit>(m.campoAlterado)->isReadOnly());
            EXPECT_EQ(d.focado(), m.primeiroCampo);
            d.tecla(Qt::Key_F10);
            EXPECT_EQ(this->le(m, m.colunaConferida, 2), m.valorGuardado);
            j->reject();
            EXPECT_EQ(mensagens(), QStringList());
            this->apaga(m);
            continue;
        }

        // Another attachment holds the record: "Alterar" stops with the database's error.
        db::Connection outra;
        outra.setParams(dm->Firebird.params());
        outra.connect();
        {
            db::Transaction t(outra);
            t.start();
            outra.executeImmediate("UPDATE " + m.tabela + " SET " + m.colunaConferida + " = " + m.colunaConferida +
                                       " WHERE " + m.chave.back() + " = 2",
                                   &t);
            EXPECT_THROW(j->btnalterarClick(), db::Error);
            EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
            EXPECT_TRUE(d.template controle<QLineEdit>(m.campoAlterado)->isReadOnly());
            t.rollback();
        }
        d.clica(QStringLiteral("btnalterar"));
        EXPECT_TRUE(j->registro().bloqueado());
        EXPECT_TRUE(j->emEdicao());
        EXPECT_FALSE(d.template controle<QLineEdit>(m.campoAlterado)->isReadOnly());
        EXPECT_EQ(d.focado(), m.campoAlterar.isEmpty() ? m.primeiroCampo : m.campoAlterar);
        d.digita(m.campoAlterado, m.valorAlterado);
        this->grava(*j, m, d, true);
        this->confereAlteracao(m);
        EXPECT_FALSE(j->registro().bloqueado());
        EXPECT_EQ(this->le(m, m.colunaAlterada, 2),
                  m.valorAlteradoGuardado.isEmpty() ? m.valorAlterado : m.valorAlteradoGuardado);
        j->reject();
        EXPECT_EQ(mensagens(), QStringList());
        this->apaga(m);
    }
}

// A window opened from a grid column (not through the screen registry) reads its own title and
// rights; back in the member, the member's are in force again.
TYPED_TEST(JanelaMovimentoTest, AChildOpenedFromTheGridLeavesTheWindowsOwnTitleAndRights) {
    filhoRegistro = [] { criaTela(QStringLiteral("frmcad_servico"), QApplication::activeWindow())->exec(); };
    for (const auto& m : this->membros()) {
        SCOPED_TRACE(m.nome.toStdString());
        // The child of its own declaration, or the registration its lookup column opens by name.
        if (m.documentoEntregue) {
            continue;  // its grid's own tests drive its children
        }
        const bool declarado = m.colunaRegistro >= 0 && m.aberturasRegistro;
        if (!declarado && m.telaRegistroConsulta.isEmpty()) {
            continue;  // its grid opens no child by F3 (GridKeys checks that)
        }
        auto j = this->abre(m);
        this->direitos(j->objectName(), true, true, false);
        Driver d(j.get());
        m.cabecalhoValido(*j, d);
        this->entraGrade(*j, m);
        QTableView* t = this->tabela(*j, m);
        t->setCurrentIndex(t->model()->index(0, declarado ? m.colunaRegistro : m.colunaConsulta));
        this->confereTelaAposFilho(*j, j->objectName(), Qt::Key_F3,
                                   declarado ? QStringLiteral("frmcad_servico") : m.telaRegistroConsulta);
        if (declarado) {
            EXPECT_EQ(*m.aberturasRegistro, 1);
        }
        messages().answers.push_back(true);
        j->reject();
        mensagens();
    }
}

TYPED_TEST(JanelaMovimentoTest, ARefusedSaveKeepsTheRecordAsTypedAndWithoutTheRightToSaveNothingIsTyped) {
    for (const auto& m : this->membros()) {
        SCOPED_TRACE(m.nome.toStdString());
        if (m.documentoEntregue) {
            this->guarda(m, 4);
            *m.entregue = 4;
        }
        auto j = this->abre(m);
        ASSERT_TRUE(j);
        Driver d(j.get());
        if (!m.colunaLimitada.empty()) {
            m.cabecalhoValido(*j, d);
            this->entraGrade(*j, m);
            auto& l = this->linhasDe(*j, m);
            if (m.acaoLinhas.isEmpty()) {
                this->digitaLinha(*j, m, QStringLiteral("1"), QStringLiteral("1"));
            } else {
                this->geraLinhas(*j, d, m);
            }
            l.cancel();
            l.first();
            l.edit();
            l.fieldByName(m.colunaLimitada).setValue(QString(2000, QLatin1Char('X')));  // beyond its column
            l.post();
            if (m.completaAntesGravar) {
                m.completaAntesGravar(*j, d);
            }
            mensagens();
            d.tecla(Qt::Key_F10);
            // Its questions ("Não"), then the refusal.
            EXPECT_EQ(mensagens().size(), 1 + m.perguntasAntesGravar);
            EXPECT_EQ(this->conta(m.tabela), 0);
            EXPECT_TRUE(j->emEdicao());
            EXPECT_EQ(l.recordCount(), 1);
            EXPECT_EQ(this->numeroMostrado(d), QStringLiteral("1"));
            // Corrected, it goes.
            l.first();
            l.edit();
            l.fieldByName(m.colunaLimitada).setValue("CERTO");
            l.post();
            d.tecla(Qt::Key_F10);
            this->confereGravacao(m);
            EXPECT_EQ(this->conta(m.tabelaLinhas), 1);
        }
        j->reject();
        this->apaga(m);

        const QString tela = j->declaracao().registro.tela;
        this->direitos(tela, true, false, false);
        if (m.documentoEntregue) {
            this->guarda(m, 4);
            *m.entregue = 4;
        }
        auto k = this->abre(m);
        Driver dk(k.get());
        EXPECT_FALSE(dk.habilitado(QStringLiteral("btngravar")));
        EXPECT_TRUE(dk.template controle<QLineEdit>(m.campoAlterado)->isReadOnly());
        if (!m.tabelaLinhas.empty()) {
            this->entraGrade(*k, m);
            EXPECT_EQ(this->linhasDe(*k, m).state(), db::ClientDataSet::State::Browse);
        }
        k->reject();
        EXPECT_EQ(mensagens(), QStringList());
        this->direitos(tela, true, true, true);
    }
}

}  // namespace janela_movimento
}  // namespace zx::test
