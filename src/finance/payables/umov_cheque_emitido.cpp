/*
 * Supplies what is particular to an issued cheque to the cheque window it derives from,
 * `receber::JanelaCheque`: the fields, the account and payee rules, the search for a cheque
 * already registered, the checks before saving and the tab of linked instalments. Typed text
 * arrives through the field handlers set in `ligaCampos()`, and a code chosen in a lookup goes to
 * the same `contaDigitada` and `fornecedorDigitado`. These methods share the header dataset
 * `cabecalho()` and change only that; the SQL here just reads, and saving and deleting are left to
 * the base class.
 */
#include "finance/payables/umov_cheque_emitido.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "finance/payables/ucons_cheque_emitido.h"
#include "finance/payables/ucons_situacao_cheque_contas_pagar.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/modelo_grade.h"

#include <QDate>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>


namespace zx::pagar {
namespace {

const QString kTelaCheque = QStringLiteral("frmmov_cheque_emitido");
const QString kTitulo = QStringLiteral("Lançamento dos Cheques Emitidos");
const QString kPendente = QStringLiteral("Pendente");

// Tabs in the order `montaAbas` receives them.
enum class Aba { Pagamentos };

// The left joins keep a cheque visible when its account or payee is not found. The account is
// matched within the company, while the payee is matched by code alone. The aliases are the column
// names the header boxes bind to, and `contaDigitada` and `fornecedorDigitado` fill the same
// columns while the user types.
const char* const kSqlCheque = R"sql(SELECT CH.*, CAST(CO.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_CONTA,
       CAST(CO.AGENCIA AS VARCHAR(20)) AS AGENCIA, CAST(CO.NUMERO_CONTA AS VARCHAR(20)) AS NUMERO_CONTA,
       CAST(F.NOME AS VARCHAR(80)) AS NOME_FORNECEDOR
  FROM MOV_CHEQUE_EMITIDO CH
  LEFT JOIN CAD_CONTA CO ON CO.EMPRESA = CH.EMPRESA AND CO.CADASTRO = CH.CONTA
  LEFT JOIN CAD_PESSOA F ON F.CADASTRO = CH.FORNECEDOR
 WHERE CH.EMPRESA = :EMPRESA AND CH.NUMERO = :NUMERO)sql";

// `recarregaAbas` binds the two parameters before each opening; the selected columns feed the grid
// built in `montaTela`.
const char* const kSqlVinculados =
    "SELECT DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, EMISSAO, VENCIMENTO, VALOR, REFERENCIA, VALOR_PAGO "
    "FROM PRO_MOV_CHEQUE_EMITIDO('Contas Pagar', :EMPRESA, :NUMERO, NULL, NULL)";
// The payment rows carrying the cheque, written back to their own table when it is deleted.
const char* const kSqlPagamentosCheque =
    "SELECT EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ "
    "FROM PRO_MOV_IT_CONTAS_PAGAR('Pagamentos Vinculados Cheque', :EMPRESA, NULL, NULL, :NUMERO, NULL, NULL, NULL, "
    "NULL)";

// The record number of the company's cheque with that account and cheque number other than
// `excluido`; 0 when there is none.
int cheque_registrado(const db::Value& conta, const db::Value& cheque, int excluido, db::Transaction* tx) {
    // A null account matches no row, as SQL equality with null is never true, and the answer is
    // then 0. Without `tx` the query runs outside any transaction of the caller's.
    db::Statement st(dm->Firebird,
                     "SELECT FIRST 1 NUMERO FROM MOV_CHEQUE_EMITIDO WHERE EMPRESA = :EMPRESA AND CONTA = :CONTA "
                     "AND NUMERO_CHEQUE = :CHEQUE AND NUMERO <> :NUMERO",
                     tx);
    st.param("EMPRESA") = empresa_atual;
    st.param("CONTA") = conta;
    st.param("CHEQUE") = cheque;
    st.param("NUMERO") = excluido;
    st.execute();
    const int numero = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    return numero;
}

// The refusal of a cheque no longer pending; a deletion speaks of cheques in general.
QString texto_status(const QString& nome, const QString& status, const QString& acao) {
    return QStringLiteral("O Cheque Emitido p/ ") + nome + QStringLiteral("\nencontra-se com o Status ") + status +
           QStringLiteral("\n\nSomente é possível ") + acao +
           (acao == QLatin1String("Excluir") ? QStringLiteral(" Cheques com o Status Pendente. Verifique...")
                                             : QStringLiteral(" Cheques Emitidos com o Status Pendente. Verifique..."));
}

}  // namespace

// Static because the constructor calls it to build the base class's argument, when there is no
// object yet. The control names given here are used again as plain text in the constructor,
// `montaTela`, `valida` and `consultaCodigo`, so renaming one means changing it there too.
forms::DeclaracaoJanelaMovimento Tfrmmov_cheque_emitido::declara() {
    forms::DeclaracaoJanelaMovimento d =
        receber::declaracao_cheque(kTelaCheque, "MOV_CHEQUE_EMITIDO", kSqlCheque, kTitulo, QStringLiteral("Lançamento do Cheque Emitido"));
    const ui::FormatoCampo& data = receber::kFormatoData;
    const ui::FormatoCampo& valor = receber::kFormatoValor;
    d.cabecalho = {
        receber::texto_maiusculo("edtconta", QStringLiteral("Conta"), "CONTA", 70).obrigatorio(),
        receber::texto_maiusculo("edtdescricao_conta", QStringLiteral("Descrição da Conta"), "DESCRICAO_CONTA", 250),
        receber::texto_maiusculo("edtagencia", QStringLiteral("Agência"), "AGENCIA", 90),
        receber::texto_maiusculo("edtnumero_conta", QStringLiteral("Número da Conta"), "NUMERO_CONTA", 110),
        receber::texto_maiusculo("edtnumero_cheque", QStringLiteral("Número do Cheque"), "NUMERO_CHEQUE", 90).obrigatorio(),
        ui::edit("edtemissao", QStringLiteral("Emissão"), "EMISSAO", 90).comFormato(data).obrigatorio(),
        ui::edit("edtvencimento", QStringLiteral("Vencimento"), "VENCIMENTO", 90).comFormato(data).obrigatorio(),
        ui::edit("edtvalor", QStringLiteral("Valor do Cheque"), "VALOR", 100).comFormato(valor).obrigatorio(),
        receber::texto_maiusculo("edtfornecedor", QStringLiteral("Fornecedor"), "FORNECEDOR", 70).obrigatorio(),
        receber::texto_maiusculo("edtnome_fornecedor", QStringLiteral("Razão Social / Nome do Fornecedor"), "NOME_FORNECEDOR",
                        300),
        receber::texto_maiusculo("edtdestinatario", QStringLiteral("Nome do Destinatário do Cheque"), "DESTINATARIO", 300)
            .obrigatorio(),
        receber::texto_maiusculo("edtreferencia", QStringLiteral("Referência do Cheque"), "REFERENCIA", 300).obrigatorio(),
        receber::texto_maiusculo("edtobservacao", QStringLiteral("Observação"), "OBSERVACAO", 300),
        ui::edit("edtdata_baixa", QStringLiteral("Data da Baixa"), "DATA_BAIXA", 90).comFormato(data),
        receber::texto_maiusculo("edtstatus", QStringLiteral("Status"), "STATUS", 150),
    };
    return d;
}

// These names tie the base class to this cheque's table, boxes and screens and must match
// `declara()` and `kSqlCheque`. The name expression refers to the alias `CH`, so it only fits a
// query that calls the cheque table that. Designated initialisers have to stay in the order the
// struct declares its members.
Tfrmmov_cheque_emitido::Tfrmmov_cheque_emitido(QWidget* pai)
    : receber::JanelaCheque(
          declara(),
          {.tabela = "MOV_CHEQUE_EMITIDO",
           .consulta = QStringLiteral("frmcons_cheque_emitido"),
           .inexistente = QStringLiteral("Cheque Emitido Inexistente. Verifique se o mesmo não foi Excluído"),
           .campo_nome = "edtdestinatario",
           .coluna_nome = "DESTINATARIO",
           .coluna_origem = "NOME_FORNECEDOR",
           .registros = {{"edtfornecedor", "frmcad_pessoa"}, {"edtconta", "frmcad_conta"}},
           .coluna_nome_status = "NOME_FORNECEDOR",
           .expressao_nome_status = "(SELECT P.NOME FROM CAD_PESSOA P WHERE P.CADASTRO = CH.FORNECEDOR)",
           .nao_informado = QStringLiteral("Lançamento do Cheque Emitido não Informado ou Inexistente. Verifique..."),
           .aviso_exclusao = QStringLiteral("Lançamento dos Cheques Emitidos"),
           .pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Cheque Emitido p/"),
           .tabela_pagamentos = "MOV_IT_CONTAS_PAGAR",
           .sql_pagamentos = kSqlPagamentosCheque},
          pai) {
    setObjectName(kTelaCheque);
    // The payment rows belong to the payables window, so its privileges are loaded as well and
    // handed to the base class by `telaPagamentos()`. They are read once per window.
    telaContasPagar_ = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_contas_pagar"));
    // Called from this constructor and not from the base's, because only now do virtual calls
    // reach the overrides of this class.
    montaTela();
}

// Defined here, where the provider and dataset types are complete; the header only
// forward-declares them, and a `unique_ptr` needs the full type to delete its object.
Tfrmmov_cheque_emitido::~Tfrmmov_cheque_emitido() = default;

void Tfrmmov_cheque_emitido::montaTela() {
    // The dataset is given a plain pointer to the provider. The header declares the provider
    // first, so it is destroyed after the dataset that points to it.
    provPagamentos_ = std::make_unique<db::Provider>(dm->Firebird, "PRO_MOV_CHEQUE_EMITIDO");
    provPagamentos_->setSql(kSqlVinculados);
    pagamentos_ = std::make_unique<db::ClientDataSet>();
    pagamentos_->setProvider(provPagamentos_.get());

    montaAbas(QStringLiteral("pgcheque"),
              {{QStringLiteral("tspagamentos"), QStringLiteral(" Consulta do Contas a Pagar ")}});
    // `this->` is needed because the local variable already hides the method of the same name.
    QWidget* pagina = this->pagina(Aba::Pagamentos);
    auto* t = new QTableView(pagina);
    t->setObjectName(QStringLiteral("dbpagamentos"));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    const QString dinheiro = QStringLiteral(",0.00");
    std::vector<ui::ColunaGrade> colunas{{"DOCUMENTO", QStringLiteral("Doc")},
                                         {"NUMERO", QStringLiteral("Número")},
                                         {"PARCELA", QStringLiteral("Parc")},
                                         {"SEQ", QStringLiteral("Seq")},
                                         {"EMISSAO", QStringLiteral("Emissão")},
                                         {"VENCIMENTO", QStringLiteral("Vencto")},
                                         {"VALOR", QStringLiteral("Valor"), dinheiro},
                                         {"REFERENCIA", QStringLiteral("Referência")},
                                         {"VALOR_PAGO", QStringLiteral("Valor Pago"), dinheiro}};
    for (auto& c : colunas) {
        c.somenteLeitura = true;
    }
    auto* m = new ui::ModeloGrade(*pagamentos_, t);
    m->defineColunas(std::move(colunas));
    t->setModel(m);
    pagina->layout()->addWidget(t);
    // The user does not type in these boxes: account details and payee name follow from the codes,
    // and the settlement date and status are only shown. Besides being read-only they take no
    // focus, so Tab skips them. A name that yields no line edit is passed over.
    for (const char* nome :
         {"edtdescricao_conta", "edtagencia", "edtnumero_conta", "edtnome_fornecedor", "edtdata_baixa", "edtstatus"}) {
        if (auto* e = qobject_cast<QLineEdit*>(campo(QString::fromLatin1(nome)))) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
    }

    // Runs last, when the dataset, the tab and its grid already exist.
    montaComum();
}

// Each handler receives the typed text and has to store the value itself. Nothing is attached
// while the dataset is closed.
void Tfrmmov_cheque_emitido::ligaCampos() {
    db::ClientDataSet& c = cabecalho();
    if (!c.active()) {
        return;
    }
    c.fieldByName("NUMERO_CHEQUE").onSetText = [this](db::Field& f, const QString& t) {
        // The leading zero turns an empty box into 0 and leaves a number as it is: "123" becomes
        // "0123" and gives 123. Text that is no number, such as "12a", also gives 0, which the
        // search below takes as no cheque number.
        f.setValue((QStringLiteral("0") + t.trimmed()).toInt());
        verifica_cheque_existente();
    };
    // The field itself is not used, as the code is stored together with the columns that depend on
    // it.
    c.fieldByName("CONTA").onSetText = [this](db::Field&, const QString& t) { contaDigitada(t); };
    c.fieldByName("FORNECEDOR").onSetText = [this](db::Field&, const QString& t) { fornecedorDigitado(t); };
}

void Tfrmmov_cheque_emitido::recarregaAbas(int numero) {
    // Closed first, so that opening runs the query again with the new parameters.
    pagamentos_->close();
    provPagamentos_->param("EMPRESA") = empresa_atual;
    provPagamentos_->param("NUMERO") = numero;
    pagamentos_->open();
}

// An account and cheque number of a cheque already registered is that cheque: the window
// changes to it, as the user is about to register it twice.
void Tfrmmov_cheque_emitido::verifica_cheque_existente() {
    db::ClientDataSet& c = cabecalho();
    // Called after either half is entered, in any order, so it waits until both the account and a
    // number of at least 1 are there.
    if (c.fieldByName("CONTA").isNull() || c.fieldByName("NUMERO_CHEQUE").asInteger() < 1) {
        return;
    }
    // A stored cheque leaves its own record out, or it would find itself; a new one has no record
    // yet and passes 0.
    const bool gravado = registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado;
    const int achado = cheque_registrado(c.fieldByName("CONTA").value(), c.fieldByName("NUMERO_CHEQUE").value(),
                                         gravado ? c.fieldByName("NUMERO").asInteger() : 0, nullptr);
    mudaParaRegistrado(achado);
}

// Only the company's bank accounts pay with cheques.
void Tfrmmov_cheque_emitido::contaDigitada(const QString& texto) {
    // An accepted account fills its four columns and any other result clears all four, so the
    // details of an earlier account never stay beside a different code.
    db::ClientDataSet& c = cabecalho();
    const int codigo = (QStringLiteral("0") + texto.trimmed()).toInt();
    db::Statement st(dm->Firebird, "SELECT DESCRICAO, AGENCIA, NUMERO_CONTA, TIPO_CONTA FROM CAD_CONTA "
                                   "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CODIGO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CODIGO") = codigo;
    st.execute();
    // Everything needed is copied out before the statement closes, so it is not left open while a
    // message waits for the user.
    const bool achou = st.next();
    const QString descricao = achou ? st.field(0).asString() : QString();
    const db::Value agencia = achou ? st.field(1) : db::Value();
    const db::Value numero_conta = achou ? st.field(2) : db::Value();
    const QString tipo = achou ? st.field(3).asString().trimmed() : QString();
    st.close();
    // The second name has accented letters, which `QLatin1String` would misread from UTF-8 source;
    // hence the different literal.
    if (achou && (tipo == QLatin1String("Conta Corrente") || tipo == QStringLiteral("Aplicação Financeira"))) {
        c.fieldByName("CONTA").setValue(codigo);
        c.fieldByName("DESCRICAO_CONTA").setValue(descricao);
        c.fieldByName("AGENCIA").setValue(agencia);
        c.fieldByName("NUMERO_CONTA").setValue(numero_conta);
    } else {
        for (const char* coluna : {"CONTA", "DESCRICAO_CONTA", "AGENCIA", "NUMERO_CONTA"}) {
            c.fieldByName(coluna).clear();
        }
        // Only an account that exists but is of another type is explained. An unknown code, or an
        // empty box read as 0, just clears the columns.
        if (achou) {
            mostra_mensagem(QStringLiteral("A Conta ") + descricao + QStringLiteral(" não é uma Conta Bancária.\n") +
                            QStringLiteral("Somente é possível utilizar Contas Bancárias (Conta Corrente e/ou "
                                           "Aplicação Financeira). Verifique..."));
        }
    }
    // Also runs after a refusal, where it returns at once because CONTA is null.
    verifica_cheque_existente();
}

// A payee is a supplier or a carrier of any company, or a seller or employee of this one.
void Tfrmmov_cheque_emitido::fornecedorDigitado(const QString& texto) {
    db::ClientDataSet& c = cabecalho();
    const auto limpa = [&c] {
        c.fieldByName("FORNECEDOR").clear();
        c.fieldByName("NOME_FORNECEDOR").clear();
    };
    const int codigo = (QStringLiteral("0") + texto.trimmed()).toInt();
    db::Statement st(dm->Firebird,
                     "SELECT NOME, TIPO_CLIENTE, TIPO_FORNECEDOR, TIPO_VENDEDOR, TIPO_FUNCIONARIO, TIPO_TRANSPORTADORA, "
                     "TIPO_CONVENIO, VEN_EMPRESA, FUN_EMPRESA FROM CAD_PESSOA WHERE CADASTRO = :CODIGO");
    st.param("CODIGO") = codigo;
    st.execute();
    // A code below 1 is refused without fetching a row. As with a code not found, the payee is
    // cleared and no message appears.
    if (codigo < 1 || !st.next()) {
        st.close();
        limpa();
        return;
    }
    const QString nome = st.field(0).asString();
    // `i` is the position in the SELECT above, from 1 for TIPO_CLIENTE to 6 for TIPO_CONVENIO, so
    // reordering its columns changes which flag is tested. It reads the open row, which is why all
    // the flags are worked out before `st.close()`.
    const auto sim = [&st](int i) { return st.field(i).asString().trimmed() == QLatin1String("2"); };
    const bool daEmpresa = [&] {
        // The null test keeps a person without a company from being compared as if a number were
        // there. With `empresa_atual` 1, a seller of company 2 does not pass by this route, though
        // being a supplier or carrier too would still let them in.
        const bool vendedor = sim(3) && !st.field(7).isNull() && st.field(7).asInteger() == empresa_atual;
        const bool funcionario = sim(4) && !st.field(8).isNull() && st.field(8).asInteger() == empresa_atual;
        return vendedor || funcionario;
    }();
    const bool aceito = sim(2) || sim(5) || daEmpresa;
    const bool cliente = sim(1);
    const bool convenio = sim(6);
    st.close();
    // Acceptance is decided first: someone who is both customer and supplier is taken as a payee,
    // and the messages below are only for those with no accepted role.
    if (aceito) {
        c.fieldByName("FORNECEDOR").setValue(codigo);
        c.fieldByName("NOME_FORNECEDOR").setValue(nome);
        return;
    }
    limpa();
    if (cliente) {
        mostra_mensagem(nome + QStringLiteral(" está configurado como Cliente. Verifique..."));
    } else if (convenio) {
        mostra_mensagem(nome + QStringLiteral(" está configurado como Convênio. Verifique..."));
    }
}

void Tfrmmov_cheque_emitido::valida() {
    db::ClientDataSet& c = cabecalho();
    // Puts the focus on the box at fault and leaves `valida()` by exception, so the first failing
    // check is the only one reported.
    const auto para = [this](const char* controle) {
        focaCampo(QString::fromLatin1(controle));
        throw Abort();
    };
    // Null and blanks alone both become an empty text, so a box holding only spaces counts as not
    // filled in.
    const auto texto = [&c](const char* coluna) {
        const db::Field& f = c.fieldByName(coluna);
        return f.isNull() ? QString() : f.asString().trimmed();
    };
    if (verifica_campo_nao_informado(texto("CONTA"), QStringLiteral("Conta"))) {
        para("edtconta");
    }
    if (verifica_valor_nao_informado(QStringLiteral("Número do Cheque"), c.fieldByName("NUMERO_CHEQUE").asFloat())) {
        para("edtnumero_cheque");
    }
    if (verifica_valor_nao_informado(QStringLiteral("Valor do Cheque"), c.fieldByName("VALOR").asFloat())) {
        para("edtvalor");
    }
    validaDatas();
    // The order of the table is the order of the checks.
    const std::tuple<const char*, const char*, QString> obrigatorios[] = {
        {"REFERENCIA", "edtreferencia", QStringLiteral("Referência do Cheque")},
        {"FORNECEDOR", "edtfornecedor", QStringLiteral("Fornecedor")},
        {"DESTINATARIO", "edtdestinatario", QStringLiteral("Nome do Destinatário do Cheque")}};
    for (const auto& [coluna, controle, legenda] : obrigatorios) {
        if (verifica_campo_nao_informado(texto(coluna), legenda)) {
            para(controle);
        }
    }
    // Comes last, so a cheque that fails an earlier check is refused for that instead. The
    // comparison is exact and a null status reads as empty, so a new cheque must already carry
    // "Pendente" when it gets here.
    if (texto("STATUS") != kPendente) {
        mensagemStatus(QStringLiteral("Alterar"));
        focaCampo(QStringLiteral("edtnumero"));
        throw Abort();
    }
}

QString Tfrmmov_cheque_emitido::textoStatus(const QString& nome, const QString& status, const QString& acao) const {
    return texto_status(nome, status, acao);
}

// The same search as while typing, but on the values about to be saved and in the transaction the
// caller passes, so it can also find a cheque registered since the number was typed.
int Tfrmmov_cheque_emitido::chequeRegistrado(const db::DeltaRecord& cheque, int excluido, db::Transaction* tx) const {
    return cheque_registrado(cheque.newValue("CONTA"), cheque.newValue("NUMERO_CHEQUE"), excluido, tx);
}

// The lookups of payee and account act only on a cheque being typed or changed by a user who
// may save; the chosen code goes through the same rules as a typed one.
void Tfrmmov_cheque_emitido::consultaCodigo(const QString& controle) {
    if (controle == QLatin1String("edtfornecedor")) {
        // These shared flags are set before the person lookup opens and follow the roles
        // `fornecedorDigitado` accepts. The chosen code still passes through that method, which
        // adds the rule that sellers and employees belong to this company.
        consulta_fornecedores = consulta_vendedores = consulta_funcionarios = consulta_transportadoras = true;
        consulta_clientes = consulta_convenios = false;
        consultaDoCampo(controle, QStringLiteral("frmcons_pessoa"), "NOME_FORNECEDOR",
                        [this](const QString& codigo) { fornecedorDigitado(codigo); });
    } else if (controle == QLatin1String("edtconta")) {
        consultaDoCampo(controle, QStringLiteral("frmcons_conta"), "DESCRICAO_CONTA",
                        [this](const QString& codigo) { contaDigitada(codigo); });
    }
}

// Opening any of these screens by name depends on this having run. The lookup registered here
// should be the one the constructor names as `frmcons_cheque_emitido`.
void registra_telas_cheque_emitido() {
    registerScreen(kTelaCheque, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_cheque_emitido>(pai);
    });
    registra_consulta_cheque_emitido();
    registra_tela_situacao_cheque_contas_pagar();
}

}  // namespace zx::pagar
