/*
 * Edits the cheques received from customers, one record at a time, with tabs for the cheque's
 * history, the instalments it is linked to and its return. A typed code runs a field handler that
 * looks it up and writes both code and name into the header dataset, or clears both when the code
 * is refused. Bank, agency, account and cheque number together identify a cheque, so completing
 * them searches for one already registered and hands the window over to it. A lookup window feeds
 * its chosen code through the same handlers, and valida stops a save at the first problem it
 * meets. The generic window behaviour comes from JanelaCheque, which is configured in the
 * constructor.
 */
#include "finance/receivables/umov_cheque_recebido.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/cnpj_cpf.h"
#include "common/geradores.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "finance/receivables/ucons_cheque_recebido.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/modelo_grade.h"

#include <QDate>

#include <algorithm>
#include <string_view>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zx::receber {
namespace {

// One name serves as the screen's registration key, the window's object name and the name given to
// declaracao_cheque, so the three stay in agreement.
const QString kTelaCheque = QStringLiteral("frmmov_cheque_recebido");
const QString kTitulo = QStringLiteral("Lançamento dos Cheques Recebidos");
// Compared with the trimmed STATUS in valida, so spelling and case must match the stored text
// exactly.
const QString kPendente = QStringLiteral("Pendente");

// The names come through LEFT JOINs so that a cheque with an empty or deleted bank, city, account
// or supplier still returns its row; a cheque that was never passed on has no FORNECEDOR, for
// example. Accounts are joined by company as well as code, the other three tables by code alone.
// COALESCE keeps the city name when its state is null, because concatenating a null would make the
// whole text null.
const char* const kSqlCheque = R"sql(SELECT CH.*, CAST(B.NOME AS VARCHAR(50)) AS NOME_BANCO,
       CAST(CI.NOME || ' - ' || COALESCE(CI.ESTADO, '') AS VARCHAR(55)) AS NOME_CIDADE,
       CAST(CO.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_CONTA,
       CAST(F.NOME AS VARCHAR(80)) AS NOME_FORNECEDOR
  FROM MOV_CHEQUE_RECEBIDO CH
  LEFT JOIN CAD_BANCO B ON B.CADASTRO = CH.BANCO
  LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = CH.CIDADE
  LEFT JOIN CAD_CONTA CO ON CO.EMPRESA = CH.EMPRESA AND CO.CADASTRO = CH.CONTA
  LEFT JOIN CAD_PESSOA F ON F.CADASTRO = CH.FORNECEDOR
 WHERE CH.EMPRESA = :EMPRESA AND CH.NUMERO = :NUMERO)sql";

// Newest movement first, as SEQ is sorted downwards. There is no EVENTO parameter here, which is
// why recarregaAbas passes a null event for this query.
const char* const kSqlHistorico =
    "SELECT EMPRESA, NUMERO, SEQ, DATA, HORA, HISTORICO, REFERENCIA FROM MOV_IT_CHEQUE_RECEBIDO "
    "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY SEQ DESC";
// Shared by two providers that differ only in the EVENTO they send: "Contas Receber" for the
// payments tab and "Contas Pagar" for the tab of the passed-on cheque.
const char* const kSqlVinculados =
    "SELECT CAIXA, DOCUMENTO, NUMERO_DOCUMENTO, NUMERO, PARCELA, SEQ, EMISSAO, VENCIMENTO, VALOR, REFERENCIA, "
    "VALOR_PAGO FROM PRO_MOV_CHEQUE_RECEBIDO(:EVENTO, :EMPRESA, :NUMERO, NULL, NULL)";
// The payment rows carrying the cheque, written back to their own table when it is deleted.
const char* const kSqlPagamentosCheque =
    "SELECT EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ "
    "FROM PRO_MOV_IT_CONTAS_RECEBER('Pagamentos Vinculados Cheque', :EMPRESA, NULL, NULL, NULL, :NUMERO, NULL, "
    "NULL, NULL)";

// The record number of the company's cheque with that bank, agency, account and cheque number
// other than `excluido`; 0 when there is none.
int cheque_registrado(const db::Value& banco, const db::Value& agencia, const db::Value& conta, const db::Value& cheque,
                      int excluido, db::Transaction* tx) {
    // The comparison uses plain equality, so a null bank, agency, account or cheque number matches
    // no row and the result is 0. Typed text has to be normalised before it gets here, otherwise
    // "12a" and "12A" would count as different accounts.
    db::Statement st(dm->Firebird,
                     "SELECT FIRST 1 NUMERO FROM MOV_CHEQUE_RECEBIDO WHERE EMPRESA = :EMPRESA AND BANCO = :BANCO "
                     "AND AGENCIA = :AGENCIA AND NUMERO_CONTA = :CONTA AND NUMERO_CHEQUE = :CHEQUE AND NUMERO <> :NUMERO",
                     tx);
    st.param("EMPRESA") = empresa_atual;
    st.param("BANCO") = banco;
    st.param("AGENCIA") = agencia;
    st.param("CONTA") = conta;
    st.param("CHEQUE") = cheque;
    // Keeps a stored cheque from finding itself. A cheque not yet stored passes 0 and so excludes
    // none of the stored numbers from 1 up.
    st.param("NUMERO") = excluido;
    st.execute();
    // FIRST 1 has no ORDER BY, so if several cheques match, which of them is returned is not
    // defined.
    const int numero = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    return numero;
}

}  // namespace

// Runs as an argument of the base constructor, before any member of this class exists, so it must
// not depend on the window's own state. The control names given here are repeated as plain strings
// in valida, montaTela, consultaCodigo and the constructor; renaming one means changing it in all
// of them, since the compiler can't notice a mismatch.
forms::DeclaracaoJanelaMovimento Tfrmmov_cheque_recebido::declara() {
    forms::DeclaracaoJanelaMovimento d =
        declaracao_cheque(kTelaCheque, "MOV_CHEQUE_RECEBIDO", kSqlCheque, kTitulo, QStringLiteral("Lançamento do Cheque Recebido"));
    const ui::FormatoCampo& data = kFormatoData;
    const ui::FormatoCampo& valor = kFormatoValor;
    const ui::FormatoCampo cep{{}, {}, QStringLiteral("##.###-###")};
    const ui::FormatoCampo fone{{}, {}, QStringLiteral("(##)#####-####")};
    // The name columns, such as NOME_BANCO and DESCRICAO_CONTA, come from the joins of kSqlCheque
    // and not from the cheque's own table. The handlers fill them next to the code they describe,
    // so that code and name change together. Supplier and return reason are missing from this list
    // because montaTela places them on their tabs.
    d.cabecalho = {
        texto_maiusculo("edtbanco", QStringLiteral("Banco"), "BANCO", 60).obrigatorio(),
        texto_maiusculo("edtnome_banco", QStringLiteral("Nome do Banco"), "NOME_BANCO", 250),
        texto_maiusculo("edtagencia", QStringLiteral("Agência"), "AGENCIA", 90).obrigatorio(),
        texto_maiusculo("edtnumero_conta", QStringLiteral("Número da Conta"), "NUMERO_CONTA", 110).obrigatorio(),
        texto_maiusculo("edtnumero_cheque", QStringLiteral("Número do Cheque"), "NUMERO_CHEQUE", 90).obrigatorio(),
        ui::edit("edtemissao", QStringLiteral("Emissão"), "EMISSAO", 90).comFormato(data).obrigatorio(),
        ui::edit("edtvencimento", QStringLiteral("Vencimento"), "VENCIMENTO", 90).comFormato(data).obrigatorio(),
        ui::edit("edtvalor", QStringLiteral("Valor do Cheque"), "VALOR", 100).comFormato(valor).obrigatorio(),
        texto_maiusculo("edtcliente", QStringLiteral("Cliente"), "CLIENTE", 70),
        texto_maiusculo("edtnome_cliente", QStringLiteral("Razão Social / Nome do Cliente"), "NOME_CLIENTE", 300).obrigatorio(),
        texto_maiusculo("edtendereco_cliente", QStringLiteral("Endereço"), "ENDERECO_CLIENTE", 250),
        texto_maiusculo("edtbairro_cliente", QStringLiteral("Bairro"), "BAIRRO_CLIENTE", 150),
        texto_maiusculo("edtcep_cliente", QStringLiteral("CEP"), "CEP_CLIENTE", 80).comFormato(cep),
        texto_maiusculo("edtcidade", QStringLiteral("Cidade"), "CIDADE", 70).obrigatorio(),
        texto_maiusculo("edtnome_cidade", QStringLiteral("Nome da Cidade"), "NOME_CIDADE", 250),
        texto_maiusculo("edtcnpj_cpf_cliente", QStringLiteral("C.N.P.J. / C.P.F."), "CNPJ_CPF_CLIENTE", 130),
        texto_maiusculo("edtie_rg_cliente", QStringLiteral("I.E. / R.G."), "IE_RG_CLIENTE", 130),
        texto_maiusculo("edtfone_01_cliente", QStringLiteral("Fone"), "FONE_01_CLIENTE", 110).comFormato(fone),
        texto_maiusculo("edtcelular_cliente", QStringLiteral("Celular"), "CELULAR_CLIENTE", 110).comFormato(fone),
        texto_maiusculo("edttitular", QStringLiteral("Nome do Títular do Cheque"), "TITULAR", 300).obrigatorio(),
        texto_maiusculo("edtreferencia", QStringLiteral("Referência do Cheque"), "REFERENCIA", 300).obrigatorio(),
        texto_maiusculo("edtobservacao", QStringLiteral("Observação"), "OBSERVACAO", 300),
        texto_maiusculo("edtconta", QStringLiteral("Conta"), "CONTA", 70).obrigatorio(),
        texto_maiusculo("edtdescricao_conta", QStringLiteral("Descrição da Conta"), "DESCRICAO_CONTA", 250),
        texto_maiusculo("edtstatus", QStringLiteral("Status"), "STATUS", 150),
    };
    return d;
}

// Hands JanelaCheque what sets this kind of cheque apart: its table, messages, name columns, the
// screens behind the code boxes and the query for linked payments. These are designated
// initialisers, so they must keep the order in which the fields are declared. The window is built
// in the body, once the base is complete.
Tfrmmov_cheque_recebido::Tfrmmov_cheque_recebido(QWidget* pai)
    : JanelaCheque(declara(),
                   {.tabela = "MOV_CHEQUE_RECEBIDO",
                    .consulta = QStringLiteral("frmcons_cheque_recebido"),
                    .inexistente = QStringLiteral("Cheque do Cliente Inexistente. Verifique se o mesmo não foi Excluído"),
                    .campo_nome = "edttitular",
                    .coluna_nome = "TITULAR",
                    .coluna_origem = "NOME_CLIENTE",
                    .registros = {{"edtcliente", "frmcad_pessoa"},
                                  {"edtbanco", "frmcad_banco"},
                                  {"edtcidade", "frmcad_cidade"},
                                  {"edtconta", "frmcad_conta"}},
                    .coluna_nome_status = "TITULAR",
                    .expressao_nome_status = "CH.TITULAR",
                    .nao_informado =
                        QStringLiteral("Lançamento do Cheque Recebido não Informado ou Inexistente. Verifique..."),
                    .aviso_exclusao = QStringLiteral("Lançamento dos Cheques Recebidos"),
                    .pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Cheque de"),
                    .tabela_pagamentos = "MOV_IT_CONTAS_RECEBER",
                    .sql_pagamentos = kSqlPagamentosCheque},
                   pai) {
    setObjectName(kTelaCheque);
    // Loads the user's privilege for the receivables screen, not for this one; telaPagamentos
    // hands the value out.
    tela_contas_receber = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_contas_receber"));
    montaTela();
}

Tfrmmov_cheque_recebido::~Tfrmmov_cheque_recebido() = default;

// Answers with the receivables privilege loaded in the constructor, because the payments linked to
// a received cheque are receivable ones.
int Tfrmmov_cheque_recebido::telaPagamentos() const {
    return tela_contas_receber;
}

// Builds datasets, tabs, grids and extra boxes in that order: each grid dereferences its dataset
// and its page, so both must exist first. Nothing is opened here; the tabs stay without rows until
// recarregaAbas sets the parameters and opens the datasets.
void Tfrmmov_cheque_recebido::montaTela() {
    // The dataset is given a plain pointer to the provider, which stays owned by the window's
    // unique_ptr. Replacing a provider later would therefore mean setting it on its dataset again.
    const auto abre = [](std::unique_ptr<db::Provider>& p, std::unique_ptr<db::ClientDataSet>& ds, const char* nome,
                         const char* sql) {
        p = std::make_unique<db::Provider>(dm->Firebird, nome);
        p->setSql(sql);
        ds = std::make_unique<db::ClientDataSet>();
        ds->setProvider(p.get());
    };
    abre(provHistorico_, historico_, "MOV_IT_CHEQUE_RECEBIDO", kSqlHistorico);
    abre(provPagamentos_, pagamentos_, "PRO_MOV_CHEQUE_RECEBIDO", kSqlVinculados);
    abre(provRepasses_, repasses_, "PRO_MOV_CHEQUE_RECEBIDO", kSqlVinculados);

    QTabWidget* abas = montaAbas(QStringLiteral("pgcheque"), {{QStringLiteral("tshistorico"), QStringLiteral(" Histórico da Movimentação ")},
                                                              {QStringLiteral("tspagamentos"), QStringLiteral(" Pagamentos Vinculados ao Cheque ")},
                                                              {QStringLiteral("tsrepassado"), QStringLiteral(" Informações do Cheque Repassado ")},
                                                              {QStringLiteral("tssem_fundo"), QStringLiteral(" Informações do Cheque s/ Fundo ")}});
    (void)abas;
    // Puts a read-only grid on a tab. The view belongs to its page and the model to the view,
    // while the dataset is only referenced and must outlive both.
    const auto grade = [this](Aba aba, const char* nome, db::ClientDataSet& ds, std::vector<ui::ColunaGrade> colunas) {
        auto* t = new QTableView(pagina(aba));
        t->setObjectName(QString::fromLatin1(nome));
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Taken by reference so that the flag lands in the columns moved into the model below; a
        // copy would lose it.
        for (auto& c : colunas) {
            c.somenteLeitura = true;
        }
        auto* m = new ui::ModeloGrade(ds, t);
        m->defineColunas(std::move(colunas));
        t->setModel(m);
        pagina(aba)->layout()->addWidget(t);
    };
    const QString dinheiro = QStringLiteral(",0.00");
    grade(Aba::Historico, "dbhistorico", *historico_,
          {{"DATA", QStringLiteral("Data")},
           {"HORA", QStringLiteral("Hora")},
           {"HISTORICO", QStringLiteral("Histórico")},
           {"REFERENCIA", QStringLiteral("Referência")}});
    // The instalments paid, receivable or payable, after the columns that name their title.
    const auto parcelas = [&dinheiro](std::vector<ui::ColunaGrade> titulo) {
        for (ui::ColunaGrade c : std::vector<ui::ColunaGrade>{{"PARCELA", QStringLiteral("Parc")},
                                                              {"SEQ", QStringLiteral("Seq")},
                                                              {"EMISSAO", QStringLiteral("Emissão")},
                                                              {"VENCIMENTO", QStringLiteral("Vencto")},
                                                              {"VALOR", QStringLiteral("Valor"), dinheiro},
                                                              {"REFERENCIA", QStringLiteral("Referência")},
                                                              {"VALOR_PAGO", QStringLiteral("Valor Pago"), dinheiro}}) {
            titulo.push_back(std::move(c));
        }
        return titulo;
    };
    grade(Aba::Pagamentos, "dbpagamentos", *pagamentos_,
          parcelas({{"CAIXA", QStringLiteral("Caixa")},
                    {"DOCUMENTO", QStringLiteral("Doc")},
                    {"NUMERO_DOCUMENTO", QStringLiteral("Número")}}));
    // The supplier the cheque went to, from the cheque itself.
    auto* linha = new QHBoxLayout;
    // The box row is added before the grid of the same page, which places the supplier above the
    // instalments. The cast relies on the page having a vertical box layout.
    static_cast<QVBoxLayout*>(pagina(Aba::Repassado)->layout())->addLayout(linha);
    formulario().adiciona(ui::edit("edtfornecedor", QStringLiteral("Fornecedor"), "FORNECEDOR", 70), linha);
    formulario().adiciona(
        ui::edit("edtnome_fornecedor", QStringLiteral("Razão Social / Nome do Fornecedor"), "NOME_FORNECEDOR", 300),
        linha);
    grade(Aba::Repassado, "dbrepassado", *repasses_,
          parcelas({{"DOCUMENTO", QStringLiteral("Doc")}, {"NUMERO", QStringLiteral("Número")}}));
    formulario().adiciona(ui::edit("edtmotivo_devolucao_cheque", QStringLiteral("Motivo da Devolução do Cheque s/ Fundo"),
                                   "MOTIVO_DEVOLUCAO_CHEQUE", 400),
                          static_cast<QVBoxLayout*>(pagina(Aba::SemFundo)->layout()));
    // These boxes show values that lookups or other operations supply, so typing is blocked and
    // the Tab key passes over them. The loop has to come after the boxes are added, because campo
    // must find them by name; a name without a line edit behind it is skipped silently.
    for (const char* nome : {"edtfornecedor", "edtnome_fornecedor", "edtmotivo_devolucao_cheque", "edtnome_banco",
                             "edtnome_cidade", "edtdescricao_conta", "edtstatus"}) {
        if (auto* e = qobject_cast<QLineEdit*>(campo(QString::fromLatin1(nome)))) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
    }

    montaComum();
}

// Attaches the typing rules to the header's fields. With the dataset closed there is nothing to
// attach to, so the call does nothing and has to be made again once it is open. The handlers
// capture the window and must not be called after it is gone.
void Tfrmmov_cheque_recebido::ligaCampos() {
    db::ClientDataSet& c = cabecalho();
    if (!c.active()) {
        return;
    }
    c.fieldByName("BANCO").onSetText = [this](db::Field&, const QString& t) { bancoDigitado(t); };
    // Trimming and upper-casing come before the search because the query compares the text
    // exactly: " 12a " is stored, and looked for, as "12A".
    for (const char* coluna : {"AGENCIA", "NUMERO_CONTA"}) {
        c.fieldByName(coluna).onSetText = [this](db::Field& f, const QString& t) {
            f.setValue(t.trimmed().toUpper());
            verifica_cheque_existente();
        };
    }
    c.fieldByName("NUMERO_CHEQUE").onSetText = [this](db::Field& f, const QString& t) {
        // The leading zero turns empty text into a valid number: "" gives 0 and "000123" gives
        // 123. Text that is not a whole number, such as "12-3", or one too large for an int also
        // gives 0, and verifica_cheque_existente ignores a cheque number below 1.
        f.setValue((QStringLiteral("0") + t.trimmed()).toInt());
        verifica_cheque_existente();
    };
    c.fieldByName("CONTA").onSetText = [this](db::Field&, const QString& t) { contaDigitada(t); };
    c.fieldByName("CIDADE").onSetText = [this](db::Field&, const QString& t) { cidadeDigitada(t); };
    c.fieldByName("CLIENTE").onSetText = [this](db::Field&, const QString& t) { clienteDigitado(t); };
    c.fieldByName("CNPJ_CPF_CLIENTE").onSetText = [this](db::Field&, const QString& t) { documentoDigitado(t); };
}

// The tabs of the stored cheque just opened; a new cheque (number 0) has none.
void Tfrmmov_cheque_recebido::recarregaAbas(int numero) {
    // Each dataset is closed before its parameters change and reopened afterwards, so the rows on
    // screen are those of the new number. EVENTO is set only when an event is given, since the
    // history query has no such parameter.
    const auto abre = [&](db::Provider& p, db::ClientDataSet& ds, const char* evento) {
        ds.close();
        p.param("EMPRESA") = empresa_atual;
        p.param("NUMERO") = numero;
        if (evento) {
            p.param("EVENTO") = QString::fromUtf8(evento);
        }
        ds.open();
    };
    abre(*provHistorico_, *historico_, nullptr);
    abre(*provPagamentos_, *pagamentos_, "Contas Receber");
    abre(*provRepasses_, *repasses_, "Contas Pagar");
}

// A cheque typed with the bank, agency, account and number of one already registered is that
// cheque: the window changes to it, as the user is about to register it twice.
void Tfrmmov_cheque_recebido::verifica_cheque_existente() {
    db::ClientDataSet& c = cabecalho();
    // Returns early until bank and cheque number are both filled. Agency and account need no test
    // of their own: while either is null the query finds nothing. The four fields may thus be
    // typed in any order, the last one triggering the match.
    if (c.fieldByName("BANCO").isNull() || c.fieldByName("NUMERO_CHEQUE").asInteger() < 1) {
        return;
    }
    const bool gravado = registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado;
    const int achado = cheque_registrado(c.fieldByName("BANCO").value(), c.fieldByName("AGENCIA").value(),
                                         c.fieldByName("NUMERO_CONTA").value(), c.fieldByName("NUMERO_CHEQUE").value(),
                                         gravado ? c.fieldByName("NUMERO").asInteger() : 0, nullptr);
    // Called on every search, so it also receives 0 when no other cheque matches.
    mudaParaRegistrado(achado);
}

// Accepts a bank only if it is registered. An unknown code leaves both fields null, which also
// keeps the duplicate search from running. The other code handlers read their text in the same
// way: "7" is looked up as 7, empty or non-numeric text as 0.
void Tfrmmov_cheque_recebido::bancoDigitado(const QString& texto) {
    db::ClientDataSet& c = cabecalho();
    const int codigo = (QStringLiteral("0") + texto.trimmed()).toInt();
    db::Statement st(dm->Firebird, "SELECT CADASTRO, NOME FROM CAD_BANCO WHERE CADASTRO = :CODIGO");
    st.param("CODIGO") = codigo;
    st.execute();
    if (st.next()) {
        c.fieldByName("BANCO").setValue(st.field(0).asInteger());
        c.fieldByName("NOME_BANCO").setValue(st.field(1).asString());
        // The statement is finished before the search, which runs a query of its own and may
        // change the window to another cheque.
        st.close();
        verifica_cheque_existente();
        return;
    }
    st.close();
    c.fieldByName("BANCO").clear();
    c.fieldByName("NOME_BANCO").clear();
}

// Only cash and safe accounts hold customers' cheques.
void Tfrmmov_cheque_recebido::contaDigitada(const QString& texto) {
    db::ClientDataSet& c = cabecalho();
    const int codigo = (QStringLiteral("0") + texto.trimmed()).toInt();
    db::Statement st(dm->Firebird, "SELECT CADASTRO, DESCRICAO, TIPO_CONTA FROM CAD_CONTA WHERE EMPRESA = :EMPRESA "
                                   "AND CADASTRO = :CODIGO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CODIGO") = codigo;
    st.execute();
    // Everything needed is copied out before the statement is closed, with empty texts standing
    // for a missing row. An empty type matches neither accepted word, so an unknown code falls
    // through to the clearing below.
    const bool achou = st.next();
    const QString descricao = achou ? st.field(1).asString() : QString();
    const QString tipo = achou ? st.field(2).asString().trimmed() : QString();
    st.close();
    if (achou && (tipo == QLatin1String("Caixa") || tipo == QLatin1String("Cofre"))) {
        c.fieldByName("CONTA").setValue(codigo);
        c.fieldByName("DESCRICAO_CONTA").setValue(descricao);
        return;
    }
    c.fieldByName("CONTA").clear();
    c.fieldByName("DESCRICAO_CONTA").clear();
    // The message comes after the fields are cleared, so the refused account is already gone from
    // the record while the user reads it.
    if (achou) {
        mostra_mensagem(QStringLiteral("A Conta ") + descricao + QStringLiteral(" não é uma Conta Caixa / Cofre.\n") +
                        QStringLiteral("Somente é possível utilizar Contas (Caixa e/ou Cofre). Verifique..."));
    }
}

void Tfrmmov_cheque_recebido::cidadeDigitada(const QString& texto) {
    db::ClientDataSet& c = cabecalho();
    // Builds the same "name - state" text as kSqlCheque, so a city reads alike whether just typed
    // or loaded with the cheque.
    db::Statement st(dm->Firebird, "SELECT CADASTRO, NOME || ' - ' || COALESCE(ESTADO, '') FROM CAD_CIDADE "
                                   "WHERE CADASTRO = :CODIGO");
    st.param("CODIGO") = (QStringLiteral("0") + texto.trimmed()).toInt();
    st.execute();
    if (st.next()) {
        c.fieldByName("CIDADE").setValue(st.field(0).asInteger());
        c.fieldByName("NOME_CIDADE").setValue(st.field(1).asString());
    } else {
        c.fieldByName("CIDADE").clear();
        c.fieldByName("NOME_CIDADE").clear();
    }
    st.close();
}

// A customer typed by code brings the name, address and contact the cheque keeps.
void Tfrmmov_cheque_recebido::clienteDigitado(const QString& texto) {
    db::ClientDataSet& c = cabecalho();
    // The order must follow the first ten columns of the SELECT below, because values are copied
    // by position: column 4 is the city code and goes to CIDADE, column 5 its composed name to
    // NOME_CIDADE. A new column has to be added in both lists and in both loop limits, and it
    // moves TIPO_CLIENTE on from index 10.
    static const char* const kDestino[] = {"NOME_CLIENTE",     "ENDERECO_CLIENTE", "BAIRRO_CLIENTE",
                                           "CEP_CLIENTE",      "CIDADE",           "NOME_CIDADE",
                                           "CNPJ_CPF_CLIENTE", "IE_RG_CLIENTE",    "FONE_01_CLIENTE",
                                           "CELULAR_CLIENTE"};
    // Emptying or refusing the code wipes the copied details too, including any typed by hand.
    // Otherwise the cheque could keep one customer's address with no customer, or with the next
    // one typed.
    const auto limpa = [&c] {
        c.fieldByName("CLIENTE").clear();
        for (const char* d : kDestino) {
            c.fieldByName(d).clear();
        }
    };
    const int codigo = (QStringLiteral("0") + texto.trimmed()).toInt();
    if (codigo < 1) {
        limpa();
        return;
    }
    db::Statement st(dm->Firebird,
                     "SELECT P.NOME, P.ENDERECO, P.BAIRRO, P.CEP, P.CIDADE, CI.NOME || ' - ' || COALESCE(CI.ESTADO, ''), "
                     "P.CNPJ_CPF, P.IE_RG, P.FONE_01, P.CELULAR, P.TIPO_CLIENTE FROM CAD_PESSOA P "
                     "LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE WHERE P.CADASTRO = :CODIGO");
    st.param("CODIGO") = codigo;
    st.execute();
    if (!st.next()) {
        st.close();
        limpa();
        return;
    }
    // The values are held back until the person is known to be a customer, so nothing of a refused
    // person reaches the cheque.
    std::vector<db::Value> valores;
    for (int i = 0; i < 10; ++i) {
        valores.push_back(st.field(i));
    }
    const QString nome = st.field(0).asString();
    // TIPO_CLIENTE is read as text and trimmed before the comparison; anything but "2", null
    // included, is refused as not being a customer.
    const bool cliente = st.field(10).asString().trimmed() == QLatin1String("2");
    st.close();
    if (!cliente) {
        limpa();
        mostra_mensagem(nome + QStringLiteral(" não está configurado como Cliente. Verifique..."));
        return;
    }
    c.fieldByName("CLIENTE").setValue(codigo);
    for (int i = 0; i < 10; ++i) {
        c.fieldByName(kDestino[i]).setValue(valores[static_cast<std::size_t>(i)]);
    }
}

// An empty document is allowed and stored as null. An invalid one is refused by exception before
// the field is written, so the field itself keeps its earlier value.
void Tfrmmov_cheque_recebido::documentoDigitado(const QString& texto) {
    db::Field& f = cabecalho().fieldByName("CNPJ_CPF_CLIENTE");
    if (texto.trimmed().isEmpty()) {
        f.clear();
        return;
    }
    if (!valida_formata_cpf_cnpj(texto)) {
        mostra_mensagem(QStringLiteral("C.N.P.J. ou C.P.F. Inválido. Verifique..."));
        focaCampo(QStringLiteral("edtcnpj_cpf_cliente"));
        throw Abort();
    }
    // The validation leaves the formatted number in the global texto_retorno, so it must be read
    // right after that call, before another one can replace it.
    f.setValue(texto_retorno);
}

// Checks the record before it is saved and stops at the first failure, so the user sees one
// message at a time with the cursor on the box concerned. Returning normally means that every
// check passed.
void Tfrmmov_cheque_recebido::valida() {
    db::ClientDataSet& c = cabecalho();
    // Never returns: it focuses the control and throws Abort, which is why the checks below need
    // neither else nor return after calling it.
    const auto para = [this](const char* controle) {
        focaCampo(QString::fromLatin1(controle));
        throw Abort();
    };
    const auto texto = [&c](const char* coluna) { return c.fieldByName(coluna).asString().trimmed(); };
    if (verifica_campo_nao_informado(c.fieldByName("BANCO").isNull() ? QString() : texto("BANCO"), QStringLiteral("Banco"))) {
        para("edtbanco");
    }
    if (verifica_campo_nao_informado(texto("AGENCIA"), QStringLiteral("Agência"))) {
        para("edtagencia");
    }
    if (verifica_campo_nao_informado(texto("NUMERO_CONTA"), QStringLiteral("Número da Conta"))) {
        para("edtnumero_conta");
    }
    if (verifica_valor_nao_informado(QStringLiteral("Número do Cheque"), c.fieldByName("NUMERO_CHEQUE").asFloat())) {
        para("edtnumero_cheque");
    }
    if (verifica_valor_nao_informado(QStringLiteral("Valor do Cheque"), c.fieldByName("VALOR").asFloat())) {
        para("edtvalor");
    }
    validaDatas();
    // Runs in step with legendas: entry i of one array belongs to entry i of the other, so
    // REFERENCIA at 0 is announced as "Referência do Cheque". An added field needs an entry in
    // both and a higher loop limit.
    const std::pair<const char*, const char*> obrigatorios[] = {{"REFERENCIA", "edtreferencia"},
                                                                {"NOME_CLIENTE", "edtnome_cliente"},
                                                                {"TITULAR", "edttitular"},
                                                                {"CIDADE", "edtcidade"},
                                                                {"CONTA", "edtconta"}};
    const QString legendas[] = {QStringLiteral("Referência do Cheque"), QStringLiteral("Cliente"),
                                QStringLiteral("Nome do Títular do Cheque"), QStringLiteral("Cidade do Cliente"),
                                QStringLiteral("Conta")};
    for (std::size_t i = 0; i < 5; ++i) {
        const db::Field& f = c.fieldByName(obrigatorios[i].first);
        if (verifica_campo_nao_informado(f.isNull() ? QString() : f.asString().trimmed(), legendas[i])) {
            para(obrigatorios[i].second);
        }
    }
    // A cheque in any state other than "Pendente" can't be altered. An empty status fails as well,
    // so a new record must already carry "Pendente" when it gets here.
    if (texto("STATUS") != kPendente) {
        mensagemStatus(QStringLiteral("Alterar"));
        focaCampo(QStringLiteral("edtnumero"));
        throw Abort();
    }
}

// The action is a verb set in the middle of the sentence: with "Alterar", the text ends in
// "Somente é possível Alterar Cheques de Clientes com o Status Pendente. Verifique...".
QString Tfrmmov_cheque_recebido::textoStatus(const QString& nome, const QString& status, const QString& acao) const {
    return QStringLiteral("O Cheque do Cliente ") + nome + QStringLiteral("\nencontra-se com o Status ") + status +
           QStringLiteral("\n\nSomente é possível ") + acao +
           QStringLiteral(" Cheques de Clientes com o Status Pendente. Verifique...");
}

// The same search as the one made while typing, but taken from the record being written and run in
// the caller's transaction, so it also sees what that transaction has already changed.
int Tfrmmov_cheque_recebido::chequeRegistrado(const db::DeltaRecord& cheque, int excluido, db::Transaction* tx) const {
    return cheque_registrado(cheque.newValue("BANCO"), cheque.newValue("AGENCIA"), cheque.newValue("NUMERO_CONTA"),
                             cheque.newValue("NUMERO_CHEQUE"), excluido, tx);
}

// The lookups of customer, bank, city and account act only on a cheque being typed or changed
// by a user who may save; the chosen code goes through the same rules as a typed one.
void Tfrmmov_cheque_recebido::consultaCodigo(const QString& controle) {
    struct Consulta {
        const char* controle;
        const char* tela;
        const char* busca;  // the field whose text seeds the lookup
        void (Tfrmmov_cheque_recebido::*aplica)(const QString&);
    };
    // One row ties a code box to its lookup screen, its seed field and the handler for the chosen
    // code. A further lookup needs only a new row. The table must remain static, because the
    // callback below keeps an iterator into it that may be used after this method returns.
    static const Consulta kConsultas[] = {
        {"edtcliente", "frmcons_pessoa", "NOME_CLIENTE", &Tfrmmov_cheque_recebido::clienteDigitado},
        {"edtbanco", "frmcons_banco", "NOME_BANCO", &Tfrmmov_cheque_recebido::bancoDigitado},
        {"edtcidade", "frmcons_cidade", "NOME_CIDADE", &Tfrmmov_cheque_recebido::cidadeDigitada},
        {"edtconta", "frmcons_conta", "DESCRICAO_CONTA", &Tfrmmov_cheque_recebido::contaDigitada}};
    const auto it = std::find_if(std::begin(kConsultas), std::end(kConsultas),
                                 [&controle](const Consulta& c) { return controle == QLatin1String(c.controle); });
    // A control with no row in the table is ignored without a message.
    if (it == std::end(kConsultas)) {
        return;
    }
    // The person lookup is steered by global flags, so they must be set before it opens. All the
    // other kinds are switched off explicitly, as a flag left on by another screen would otherwise
    // still apply. The string_view makes this a comparison of text and not of pointers.
    if (std::string_view(it->tela) == "frmcons_pessoa") {
        consulta_clientes = true;
        consulta_fornecedores = consulta_vendedores = consulta_funcionarios = consulta_transportadoras =
            consulta_convenios = false;
    }
    consultaDoCampo(controle, QString::fromLatin1(it->tela), it->busca,
                    [this, it](const QString& codigo) { (this->*(it->aplica))(codigo); });
}

// Registers a factory, so each opening builds its own window, owned by whoever receives the
// pointer. The consultation screen is registered along with it, since the constructor names
// "frmcons_cheque_recebido" as this window's search.
void registra_telas_cheque_recebido() {
    registerScreen(kTelaCheque, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_cheque_recebido>(pai);
    });
    registra_consulta_cheque_recebido();
}

}  // namespace zx::receber
