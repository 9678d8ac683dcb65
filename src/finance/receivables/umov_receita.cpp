/*
 * Runs the revenue window: it declares the form, checks the typed codes, and keeps the revenue's
 * titles in step with the row being saved or deleted. A save passes through antesGravar, which
 * compares the typed data with the stored row and leaves its findings in member flags, then
 * alteraCabecalho, which acts on them inside the transaction, then aposGravar, which opens the
 * payment condition. The other windows receive their data through global login state, so
 * chave_receita and the assignments around it must run before each of them opens. Printing and
 * deleting both start from recarrega, so they work on the stored row.
 */
#include "finance/receivables/umov_receita.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"
#include "forms/codigos_cabecalho.h"
#include "forms/membro_plano_contas.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "sales/rotinas_venda.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <functional>
#include <vector>

namespace zx::receber {
namespace receita {

// Used for the declaration, the widget's object name and the screen registration alike, so the
// three can't drift apart.
const QString kTelaReceita = QStringLiteral("frmmov_receita");
const QString kTituloReceita = QStringLiteral("Lançamento das Receitas");
const QString kItemReceita = QStringLiteral("Lançamento da Receita");
// Goes into both the CAIXA and DOCUMENTO columns of the titles and into the login state. Titles
// already stored carry it, so another value would no longer find them.
const QString kDocumentoReceita = QStringLiteral("RT");

// The left joins keep the revenue readable when a referenced record is missing; only the name
// comes back null. People are matched by CADASTRO alone, while the other three tables are matched
// within the company. The aliases are the column names that the form's description fields bind to.
const char* const kSqlReceita = R"sql(SELECT R.*, CAST(CL.NOME AS VARCHAR(80)) AS NOME_CLIENTE,
       CAST(V.NOME AS VARCHAR(80)) AS NOME_VENDEDOR,
       CAST(IC.DESCRICAO AS VARCHAR(80)) AS DESCRICAO_INSTRUCAO_COBRANCA,
       CAST(CC.DESCRICAO AS VARCHAR(80)) AS DESCRICAO_CENTRO_CUSTO,
       CAST(PC.DESCRICAO AS VARCHAR(80)) AS DESCRICAO_PLANO_CONTAS
  FROM MOV_RECEITA R
  LEFT JOIN CAD_PESSOA CL ON CL.CADASTRO = R.CLIENTE
  LEFT JOIN CAD_PESSOA V ON V.CADASTRO = R.VENDEDOR
  LEFT JOIN CAD_INSTRUCAO_COBRANCA IC ON IC.EMPRESA = R.EMPRESA AND IC.CADASTRO = R.INSTRUCAO_COBRANCA
  LEFT JOIN CAD_CENTRO_CUSTO CC ON CC.EMPRESA = R.EMPRESA AND CC.CADASTRO = R.CENTRO_CUSTO
  LEFT JOIN CAD_PLANO_CONTAS PC ON PC.EMPRESA = R.EMPRESA AND PC.CADASTRO = R.PLANO_CONTAS
 WHERE R.EMPRESA = :EMPRESA AND R.NUMERO = :NUMERO)sql";

// The revenue's titles under one customer: the payment rows, the titles themselves.
const char* const kSqlPagamentosReceita = R"sql(SELECT * FROM MOV_IT_CONTAS_RECEBER
 WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND DOCUMENTO = :DOCUMENTO AND CLIENTE = :CLIENTE
   AND NUMERO = :NUMERO AND SERIE = :SERIE)sql";
// No instalment number in the condition, so one key brings back the whole set of instalments. The
// three statements share the same six parameters, which parametros_titulos fills.
const char* const kSqlTitulosReceita = R"sql(SELECT * FROM MOV_CONTAS_RECEBER
 WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND DOCUMENTO = :DOCUMENTO AND CLIENTE = :CLIENTE
   AND NUMERO = :NUMERO AND SERIE = :SERIE)sql";
const char* const kSqlExcluiTitulos = R"sql(DELETE FROM MOV_CONTAS_RECEBER
 WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND DOCUMENTO = :DOCUMENTO AND CLIENTE = :CLIENTE
   AND NUMERO = :NUMERO AND SERIE = :SERIE)sql";

// The title key of the revenue `numero` of `cliente` as the login state carries it.
void chave_receita(int cliente, int numero) {
    // The globals set here and the parameters bound in parametros_titulos describe the same
    // titles, series "1" included. A change to one needs the same change in the other, or the
    // windows and the queries would look at different titles.
    documento_referencia = kDocumentoReceita;
    tipo_documento = kDocumentoReceita;
    cliente_selecionado = cliente;
    numero_documento = numero;
    serie_documento = QStringLiteral("1");
}

// A template because both db::Statement and db::Provider are filled through it; P only needs a
// param(name) that can be assigned to.
template <class P>
void parametros_titulos(P& p, int cliente, int numero) {
    p.param("EMPRESA") = empresa_atual;
    p.param("CAIXA") = kDocumentoReceita;
    p.param("DOCUMENTO") = kDocumentoReceita;
    p.param("CLIENTE") = cliente;
    p.param("NUMERO") = numero;
    p.param("SERIE") = QStringLiteral("1");
}

// True when at least one payment row exists for the titles of this customer and number.
// antesGravar calls it without a transaction for an early answer, and alteraCabecalho repeats it
// within the transaction that deletes the titles.
bool tem_pagamento(int cliente, int numero, db::Transaction* tx) {
    db::Statement st(dm->Firebird,
                     "SELECT FIRST 1 NUMERO FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA "
                     "AND DOCUMENTO = :DOCUMENTO AND CLIENTE = :CLIENTE AND NUMERO = :NUMERO AND SERIE = :SERIE",
                     tx);
    parametros_titulos(st, cliente, numero);
    st.execute();
    const bool achou = st.next();
    st.close();
    return achou;
}

using forms::LinhaCodigo;
using forms::MembroCodigo;

// A typed or chosen customer: up to date, a customer, and let through by his financial
// situation when the company asks for it; that refusal keeps the former customer.
void cliente_receita(forms::CodigosCabecalho& c, const db::Value& codigo, bool digitado) {
    // The lambda can veto the customer by returning false. The result of the whole call is kept
    // because the confirming user may be recorded only for a customer that was really accepted.
    const bool aceito = cliente_cabecalho(c, codigo, digitado, [](int cliente) {
        if (!verifica_atualizacao_cadastro_cliente(cliente)) {
            return false;
        }
        verifica_ultima_compra_cliente(cliente);
        // Emptied before the rest of the acceptance runs, so a confirmation left over from an
        // earlier customer is not credited to this one.
        usuario_prevencao_confirmada.clear();
        return true;
    });
    if (aceito) {
        // toInt gives 0 for empty or non-numeric text, and that is stored as null: "7" writes 7,
        // "" writes null. An accepted customer therefore also wipes the user recorded for the
        // previous one.
        const int administrador = usuario_prevencao_confirmada.trimmed().toInt();
        c.escreve("USUARIO_SENHA_PREVENCAO", administrador > 0 ? db::Value(administrador) : db::Value());
        usuario_prevencao_confirmada.clear();
    }
}

// Built once, on the first call, and kept for the life of the program. montaTela hands out its
// address, so it must stay static and not become a local or a returned copy.
const std::vector<MembroCodigo>& referencias() {
    static const std::vector<MembroCodigo> lista = [] {
        std::vector<MembroCodigo> l;
        MembroCodigo cliente = MembroCodigo::de("cliente", "CLIENTE", "");
        cliente.semente = "NOME_CLIENTE";
        cliente.consulta = "frmcons_pessoa";
        cliente.cadastro = "frmcad_pessoa";
        cliente.papeis = forms::Clientes;
        cliente.proprio = cliente_receita;
        l.push_back(cliente);

        // An inactive seller is refused too.
        MembroCodigo vendedor = forms::membro_vendedor();
        // The test below reads NOME, TIPO_VENDEDOR and VEN_INATIVO from this row, so the select
        // has to keep all of them. A seller with no company set is accepted in every company.
        vendedor.sql = "SELECT CADASTRO, NOME, TIPO_VENDEDOR, VEN_INATIVO FROM CAD_PESSOA "
                       "WHERE (VEN_EMPRESA = :EMPRESA OR VEN_EMPRESA IS NULL) AND CADASTRO = :CADASTRO";
        // The text returned is the refusal shown to the user. Inactivity is tested first, so an
        // inactive person who is not a seller either gets the inactive message.
        vendedor.teste = [](const LinhaCodigo& r, bool digitado, db::ClientDataSet&) -> std::optional<QString> {
            if (forms::coluna_linha(r, "VEN_INATIVO") == QLatin1String("2")) {
                return QStringLiteral("O vendedor ") + forms::coluna_linha(r, "NOME") +
                       QStringLiteral(" encontra-se inativo. Verifique...");
            }
            return forms::teste_papel(r, digitado, "TIPO_VENDEDOR", nullptr,
                                      " não está configurado como Vendedor. Verifique...");
        };
        l.push_back(vendedor);

        // The flag telling typed from chosen codes is ignored: an account picked in the search
        // window meets the same revenue test as one typed by hand.
        l.push_back(forms::membro_plano_contas(
            [](const LinhaCodigo& r, bool, db::ClientDataSet&) { return forms::teste_plano_receita(r); }));

        l.push_back(forms::membro_centro_custo());
        l.push_back(forms::membro_instrucao_cobranca());
        return l;
    }();
    return lista;
}

}  // namespace receita

using namespace receita;

// Static because its result is passed to the base class constructor, before this object's own
// members exist. The fields marked obrigatorio() are the eight that valida checks, so the two
// lists should change together.
forms::DeclaracaoJanelaMovimento Tfrmmov_receita::declara() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaReceita;
    d.registro.tabela = "MOV_RECEITA";
    d.registro.sql_cabecalho = kSqlReceita;
    d.registro.numero_gerador = true;
    d.titulo = kTituloReceita;
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    const ui::FormatoCampo valor{QStringLiteral(",0.00"), QStringLiteral("0.00"), {}};
    // Groups the account code as 2, 2, 2, 2 and 3 characters, eleven in all: 01020304005 reads
    // 01.02.03.04.005.
    const ui::FormatoCampo plano{{}, {}, QStringLiteral("##.##.##.##.###")};
    d.cabecalho = {
        ui::edit("edtcliente", QStringLiteral("Cliente"), "CLIENTE", 70).obrigatorio(),
        ui::edit("edtnome_cliente", QStringLiteral("Razão Social / Nome do Cliente"), "NOME_CLIENTE", 300),
        ui::edit("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO", 90).comFormato(data).obrigatorio(),
        ui::edit("edtvalor", QStringLiteral("Valor"), "VALOR", 100).comFormato(valor).obrigatorio(),
        ui::edit("edtdocumento", QStringLiteral("Nº Documento"), "DOCUMENTO", 120).maiusculas(),
        ui::edit("edtdescricao", QStringLiteral("Descrição da Receita"), "DESCRICAO", 400).maiusculas().obrigatorio(),
        ui::edit("edtobservacao", QStringLiteral("Observação"), "OBSERVACAO", 400).maiusculas(),
        ui::edit("edtplano_contas", QStringLiteral("Plano Contas"), "PLANO_CONTAS", 110).comFormato(plano).obrigatorio(),
        ui::edit("edtdescricao_plano_contas", QStringLiteral("Descrição do Plano de Contas"), "DESCRICAO_PLANO_CONTAS", 300),
        ui::edit("edtcentro_custo", QStringLiteral("Centro Custo"), "CENTRO_CUSTO", 70).obrigatorio(),
        ui::edit("edtdescricao_centro_custo", QStringLiteral("Descrição do Centro de Custo"), "DESCRICAO_CENTRO_CUSTO", 300),
        ui::edit("edtvendedor", QStringLiteral("Vendedor"), "VENDEDOR", 70).obrigatorio(),
        ui::edit("edtnome_vendedor", QStringLiteral("Nome do Vendedor"), "NOME_VENDEDOR", 300),
        ui::edit("edtinstrucao_cobranca", QStringLiteral("Inst. Cobrança"), "INSTRUCAO_COBRANCA", 70).obrigatorio(),
        ui::edit("edtdescricao_instrucao_cobranca", QStringLiteral("Descrição da Instrução de Cobrança"),
                 "DESCRICAO_INSTRUCAO_COBRANCA", 300),
    };
    d.item = kItemReceita;
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que a Receita não foi Salva.\n\nDesejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados da Receita foram Alterados.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    return d;
}

Tfrmmov_receita::Tfrmmov_receita(QWidget* pai) : JanelaLancamento(declara(), pai) {
    setObjectName(kTelaReceita);
    tela_cheque_recebido = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_cheque_recebido"));
    montaTela();
}

Tfrmmov_receita::~Tfrmmov_receita() = default;

void Tfrmmov_receita::montaTela() {
    montaLancamento({{"edtnome_cliente", "edtdescricao_plano_contas", "edtdescricao_centro_custo", "edtnome_vendedor",
                      "edtdescricao_instrucao_cobranca"},
                     QStringLiteral("sbnumero"),
                     QStringLiteral("frmcons_receita"),
                     &referencias()});
    btnimprimir_ = botao("btnimprimir", QStringLiteral("Imprimir"));
    // Layout positions count from zero, so the print button becomes the fifth item; adding buttons
    // before it in the base window shifts its place.
    layoutBotoes()->insertWidget(4, btnimprimir_);
    connect(btnimprimir_, &QPushButton::clicked, this, [this] { executa([this] { btnimprimirClick(); }); });
}

// Forgets what the last save found out, so that the next revenue shown does not inherit a pending
// title exchange or another customer's code.
void Tfrmmov_receita::antesLimpar() {
    trocaTitulos_ = mudouValor_ = titulosExcluidos_ = false;
    clienteGravado_ = 0;
}

void Tfrmmov_receita::valida() {
    using O = CampoObrigatorio;
    confere_obrigatorios(*this, {
        {O::Codigo, "CLIENTE", "edtcliente", QStringLiteral("Cliente")},
        {O::Data, "EMISSAO", "edtemissao", QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique...")},
        {O::Valor, "VALOR", "edtvalor", QStringLiteral("Valor da Receita")},
        {O::Texto, "DESCRICAO", "edtdescricao", QStringLiteral("Descrição da Receita")},
        {O::Codigo, "VENDEDOR", "edtvendedor", QStringLiteral("Vendedor")},
        {O::Codigo, "INSTRUCAO_COBRANCA", "edtinstrucao_cobranca", QStringLiteral("Instrução de Cobrança")},
        {O::Codigo, "CENTRO_CUSTO", "edtcentro_custo", QStringLiteral("Centro de Custo")},
        {O::Texto, "PLANO_CONTAS", "edtplano_contas", QStringLiteral("Plano de Contas")},
    });
}

// A stored revenue whose customer or value changes: refused while any of its titles carries a
// payment; otherwise its titles go inside the save, once the password let it through.
void Tfrmmov_receita::antesGravar() {
    // Cleared again on each attempt, because a save that failed after alteraCabecalho never
    // reaches aposGravar and would leave its flags set.
    trocaTitulos_ = mudouValor_ = titulosExcluidos_ = false;
    // A revenue not yet stored has no former customer or value to compare with, so there are no
    // titles to exchange.
    if (registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado) {
        return;
    }
    db::ClientDataSet& c = cabecalho();
    const int numero = registro().numero();
    // The former values are read from the table because the header dataset already holds what the
    // user typed.
    db::Statement st(dm->Firebird,
                     "SELECT R.CLIENTE, R.VALOR, P.NOME FROM MOV_RECEITA R LEFT JOIN CAD_PESSOA P ON P.CADASTRO = R.CLIENTE "
                     "WHERE R.EMPRESA = :EMPRESA AND R.NUMERO = :NUMERO");
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = numero;
    st.execute();
    if (!st.next()) {
        st.close();
        return;
    }
    // Kept in a member because alteraCabecalho needs it later: the titles are filed under the
    // former customer, whatever the header says by then.
    clienteGravado_ = st.field(0).isNull() ? 0 : st.field(0).asInteger();
    const double valorGravado = st.field(1).isNull() ? 0.0 : arredonda_valor(st.field(1).asDouble());
    const QString nome = st.field(2).isNull() ? QString() : st.field(2).asString();
    st.close();
    const bool mudouCliente = c.fieldByName("CLIENTE").asInteger() != clienteGravado_;
    // Both sides are rounded by the same function, so floating-point noise alone does not count as
    // a change and cost the revenue its titles.
    mudouValor_ = arredonda_valor(c.fieldByName("VALOR").asFloat()) != valorGravado;
    // Example: stored customer 5 and value 100.00. Changing only the description returns here and
    // the titles stay; typing 150.00 sets mudouValor_ and goes on to the payment check.
    if (!mudouCliente && !mudouValor_) {
        return;
    }
    if (tem_pagamento(clienteGravado_, numero, nullptr)) {
        // When customer and value both changed, the message speaks of the customer only.
        const QString motivo = mudouCliente ? QStringLiteral("Impossível alterar o cliente da receita.")
                                            : QStringLiteral("Impossível alterar o valor da receita.");
        mostra_mensagem(QStringLiteral("A receita do cliente ") + nome +
                        QStringLiteral("\rpossuí títulos que já foram pagos parcialmente ou integralmente. ") + motivo);
        throw Abort();
    }
    // Set last, after the refusal above, so alteraCabecalho deletes titles only when a change was
    // found and no payment stood in the way.
    trocaTitulos_ = true;
}

// Does the title deletion that antesGravar decided on. It runs on the default transaction, so the
// deletion and the changed header are kept or undone together.
void Tfrmmov_receita::alteraCabecalho() {
    if (!trocaTitulos_) {
        return;
    }
    db::Transaction* tx = &dm->Firebird.defaultTransaction();
    const int numero = registro().numero();
    // A payment made meanwhile on another workstation keeps its title: the save is refused.
    if (tem_pagamento(clienteGravado_, numero, tx)) {
        throw db::Error("A receita possui títulos pagos. Impossível alterar a receita.");
    }
    db::Statement st(dm->Firebird, kSqlExcluiTitulos, tx);
    // Uses the former customer, not the one in the header. With the customer changed from 5 to 8,
    // a key built from the header would match nothing and leave the titles of 5 behind.
    parametros_titulos(st, clienteGravado_, numero);
    st.execute();
    st.close();
    titulosExcluidos_ = true;
}

void Tfrmmov_receita::aposGravar() {
    // Only a change of value is announced. After a change of customer alone the titles are gone as
    // well, and the payment condition opens below without this message.
    if (titulosExcluidos_ && mudouValor_) {
        mostra_mensagem(QStringLiteral("O sistema detectou que houve mudança no valor da receita, as parcelas foram "
                                       "excluídas. Por favor, gere os vencimentos novamente."));
    }
    // The findings are spent here, before another window opens, so nothing that happens in it can
    // see them as still pending.
    trocaTitulos_ = titulosExcluidos_ = mudouValor_ = false;
    abreCondicaoPagamento();
    // Printing follows by itself only if the focus is still on the save button once the payment
    // condition has closed; from another field the user has to press print.
    if (btnimprimir_ && focusWidget() == campo(QStringLiteral("btngravar"))) {
        btnimprimirClick();
    }
}

// Copies the saved header into the login state, from which the payment condition window takes its
// data. Null texts become empty and null codes become 0.
void Tfrmmov_receita::abreCondicaoPagamento() {
    db::ClientDataSet& c = cabecalho();
    const auto texto = [&c](const char* coluna) {
        const db::Field& f = c.fieldByName(coluna);
        return f.isNull() ? QString() : f.asString();
    };
    const auto codigo = [&c](const char* coluna) {
        const db::Field& f = c.fieldByName(coluna);
        return f.isNull() ? 0 : f.asInteger();
    };
    chave_receita(codigo("CLIENTE"), registro().numero());
    data_emissao_documento = c.fieldByName("EMISSAO").asDate().toString(QStringLiteral("dd/MM/yyyy"));
    valor_total_documento = arredonda_valor(c.fieldByName("VALOR").asFloat());
    // The document number and the description are joined into the title's history here;
    // descricao_titulo below carries the account plan code instead.
    historico_titulo = historico_documento(texto("DOCUMENTO"), texto("DESCRICAO"));
    observacao_documento = texto("OBSERVACAO");
    descricao_titulo = texto("PLANO_CONTAS");
    centro_custo_selecionado = codigo("CENTRO_CUSTO");
    vendedor_selecionado = codigo("VENDEDOR");
    instrucao_cobranca_selecionada = codigo("INSTRUCAO_COBRANCA");
    abre_tela_ou_avisa(QStringLiteral("frmmov_contas_receber_condicao_pagamento"),
                       QStringLiteral("Condição de Pagamento do Contas a Receber"), this);
    restaura_tela(dm->Firebird, *this);
}

bool Tfrmmov_receita::recarrega() {
    // The order of the conditions matters: the row is read only for a number of at least 1 in the
    // stored state, and mostraGravado runs only after that reading succeeded.
    const int n = registro().numero();
    if (n < 1 || registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado ||
        !registro().abre({db::Value(empresa_atual), db::Value(n)})) {
        return false;
    }
    mostraGravado();
    return true;
}

void Tfrmmov_receita::btnimprimirClick() {
    if (!recarrega()) {
        mostra_mensagem(kItemReceita + QStringLiteral(" não Informado ou Inexistente. Verifique..."));
        btnlimparClick();
        return;
    }
    chave_receita(cabecalho().fieldByName("CLIENTE").asInteger(), registro().numero());
    // A global shared with other windows, so it is set explicitly and the printing options do not
    // depend on what ran before.
    cobranca_13_salario = false;
    abre_tela_ou_avisa(QStringLiteral("frmmov_contas_receber_opcao_impressao"), QStringLiteral("Opção de Impressão"),
                       this);
    restaura_tela(dm->Firebird, *this);
}

// Two consents are needed before anything is deleted: the question about the revenue and the
// confirmation given in the cheque situation window. Refusing either one clears the form and
// leaves the database untouched.
void Tfrmmov_receita::btnexcluirClick() {
    if (!recarrega()) {
        mostra_aviso_exclusao_invalida(kItemReceita);
        btnlimparClick();
        return;
    }
    db::ClientDataSet& receita = cabecalho();
    const QString nome = receita.fieldByName("NOME_CLIENTE").asString();
    const int cliente = receita.fieldByName("CLIENTE").asInteger();
    const int numero = registro().numero();
    mostra_mensagem(QStringLiteral("Excluíndo a Receita do Cliente ") + nome +
                    QStringLiteral("\ro Sistema irá Estornar todas as Parcelas do Contas a Receber."));
    if (!confirma_exclusao(QStringLiteral("Desejas Realmente Excluir a Receita de"), nome)) {
        btnlimparClick();
        return;
    }
    chave_receita(cliente, numero);
    tipo_movimento_cheque = QStringLiteral("Venda/Receita");
    // Must be false before the window opens: closing it without confirming leaves the flag as it
    // is, and the deletion stops below.
    confirmado = false;
    abre_tela_ou_avisa(QStringLiteral("frmcons_situacao_cheque_contas_receber"),
                       QStringLiteral("Consulta da Situação dos Cheques no Contas a Receber"), this);
    restaura_tela(dm->Firebird, *this);
    if (!confirmado) {
        btnlimparClick();
        return;
    }

    // Payment rows first (their triggers take the statement lines back while the title
    // exists), then the cheques they name, the titles and the revenue, all in one transaction.
    db::Provider provPagamentos(dm->Firebird, "MOV_IT_CONTAS_RECEBER");
    provPagamentos.setSql(kSqlPagamentosReceita);
    registra_historico_provider(provPagamentos);
    parametros_titulos(provPagamentos, cliente, numero);
    db::ClientDataSet pagamentos;
    pagamentos.setProvider(&provPagamentos);
    registra_tratamento_erro(pagamentos);
    pagamentos.open();

    db::Provider provTitulos(dm->Firebird, "MOV_CONTAS_RECEBER");
    provTitulos.setSql(kSqlTitulosReceita);
    registra_historico_provider(provTitulos);
    parametros_titulos(provTitulos, cliente, numero);
    db::ClientDataSet titulos;
    titulos.setProvider(&provTitulos);
    registra_tratamento_erro(titulos);
    titulos.open();

    // This dataset belongs to the shared data module, so it is closed before its parameters change
    // and closed again on both ways out of the save.
    db::ClientDataSet& cheques = dm->cdscheque_recebido_aux;
    cheques.close();
    // Set once more because another window has run since the first call, and define_chave_titulo
    // is given only the query, not the key.
    chave_receita(cliente, numero);
    define_chave_titulo(dm->MOV_CHEQUE_RECEBIDO_AUX);
    // The range 0 to 99999999 takes in the cheques of all instalments instead of a single one.
    dm->MOV_CHEQUE_RECEBIDO_AUX.param("PARCELA_INICIAL") = 0;
    dm->MOV_CHEQUE_RECEBIDO_AUX.param("PARCELA_FINAL") = 99999999;
    cheques.open();

    // Deleting a record makes the next one current, so the loop runs until the dataset is empty
    // and does nothing for one that opened empty. These deletions stay in memory until
    // salva_alteracoes sends them.
    for (db::ClientDataSet* ds : {&pagamentos, &cheques, &titulos}) {
        ds->first();
        while (!ds->isEmpty()) {
            ds->deleteRecord();
        }
    }
    receita.deleteRecord();
    try {
        salva_alteracoes(dm->Firebird, {&pagamentos, &cheques, &titulos, &receita});
    } catch (...) {
        // By now the records are already gone from the datasets in memory, so the form is cleared
        // rather than left showing a half-deleted revenue. The rethrow lets the caller report the
        // error.
        cheques.close();
        btnlimparClick();
        throw;
    }
    cheques.close();
    btnlimparClick();
}

// Ties the screen name to a factory, so other windows can open this one by name; a new window is
// built on each call and belongs to the caller.
void registra_tela_receita() {
    registerScreen(kTelaReceita, kTituloReceita, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_receita>(pai);
    });
}

}  // namespace zx::receber
