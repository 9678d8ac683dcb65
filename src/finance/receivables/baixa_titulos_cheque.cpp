// The receivables window's run over marked titles paid with customer cheques: new cheques are
// registered, each cheque is spread over the titles in the order entered, and what a cheque
// leaves above the last title becomes interest, change or an advance. Everything the run
// writes, the advance included, goes in one transaction on the main connection; a run
// abandoned at any question writes nothing.

#include "finance/receivables/umov_contas_receber.h"

#include "finance/receivables/aviso_extrato.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/saida_spc.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/geradores.h"
#include "common/historico.h"
#include "common/juros_titulo.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/distributed_transaction.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/formato.h"
#include "sales/repasse_titulos.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace zx {
namespace baixa_cheque_run {

// One title in the run's memory. saldo_atual and juros are lowered as rows are written, so a
// second cheque on the same title sees what the first one left without reading the database again.
struct Titulo {
    QString caixa, documento, serie;
    int cliente = 0, numero = 0, parcela = 0;
    double saldo = 0;        // as the list read it
    double saldo_atual = 0;  // S: balance with the interest to date
    double juros = 0;        // J: interest not yet booked by a row of this run
    bool spc = false;
    ChaveTituloTravado chave() const { return {caixa, documento, numero, serie, parcela}; }
};

// One cheque as entered in the dialog. The run works on a copy and fills numero there once the
// cheque is registered, so the payment rows and the excess columns can refer to it.
struct Cheque {
    int numero = 0;  // registered number (0: new)
    int banco = 0, numero_cheque = 0, conta = 0;
    QString nome_banco, agencia, numero_conta, titular, observacao, descricao_conta;
    QDate vencimento;
    double valor = 0;
};

// Stops the run: the caller rolls back whatever it wrote.
struct Abandono {};

// Queues the audit row of what a statement wrote (tipo: 0 change, 1 insertion), under `tela`.
void audita(const QString& tabela, int tipo, const std::vector<std::pair<QString, QString>>& campos, int tela) {
    // The line buffer is shared, so fields left from an earlier audit row are cleared before these
    // are numbered from 1.
    limpa_linhas_historico();
    int n = 0;
    for (const auto& [campo, valor] : campos) {
        registra_linha_historico(++n, campo, valor);
    }
    // The screen global is swapped for this one call and put back, so that later audit rows are
    // filed under the run's own screen.
    const int atual = tela_sistema_atual;
    tela_sistema_atual = tela;
    grava_historico_sistema(tabela, tipo);
    tela_sistema_atual = atual;
}

// Text for audit rows, with two decimals, a comma and no thousands separator: 1234.5 becomes
// "1234,50".
QString dinheiro(double v) {
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Binds the seven key parameters used by both the payment insert and kWhereTitulo; a statement
// passed here must name them all.
template <class S>
void chave(S& s, const Titulo& t) {
    s.param("EMPRESA") = empresa_atual;
    s.param("CAIXA") = t.caixa;
    s.param("DOCUMENTO") = t.documento;
    s.param("CLIENTE") = t.cliente;
    s.param("NUMERO") = t.numero;
    s.param("SERIE") = t.serie;
    s.param("PARCELA") = t.parcela;
}

// Starts with a space because it is appended directly to the text of an UPDATE.
constexpr const char* kWhereTitulo =
    " WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND DOCUMENTO = :DOCUMENTO AND CLIENTE = :CLIENTE"
    " AND NUMERO = :NUMERO AND SERIE = :SERIE AND PARCELA = :PARCELA";

// One object serves one run. It loads the titles, lets the user enter the cheques, locks and
// rereads the titles, writes the rows cheque by cheque, opens the receipt and commits. The
// remaining discount, the flags and the row count are fields that are not reset, so an object must
// not be used for a second run.
class BaixaTitulosCheque {
public:
    BaixaTitulosCheque(QWidget* janela, db::ClientDataSet& titulos, double saldo_caixa)
        : janela_(janela), lista_(titulos), saldo_caixa_(saldo_caixa), tx_(dm->Firebird.defaultTransaction()) {}

    bool baixa_titulos_cheque();

private:
    void carregaTitulos();
    std::vector<Cheque> leCheques() const;
    void releTravados();
    int registraCheque(const Cheque& c);
    void confereCadastrado(const Cheque& c);
    void lanca_pagamento_cheque(Titulo& t, Cheque& c, double& p, bool ultimo);
    void trata_cheque_maior_saldo(const Cheque& c, double excesso, double& p);
    void lanca_movimento_conta(int conta, const QString& historico, double valor, bool receita);
    void gravaExcesso(int cheque, const char* coluna, double valor);
    bool gravaAdiantamento(int cheque);
    bool confirma();
    bool abreComprovante();
    void executa(const char* sql, const std::function<void(db::Statement&)>& params);

    QWidget* janela_;
    db::ClientDataSet& lista_;
    // Balance shown to the user when no title is marked.
    double saldo_caixa_;
    db::Transaction& tx_;
    // Titles still to be paid, in paying order; releTravados replaces the list with what is owed
    // after locking.
    std::vector<Titulo> titulos_;
    bool marcados_ = false;
    // Discount still to be granted. It shrinks with the rows written and carries over from title
    // to title and from cheque to cheque.
    double desconto_ = 0;  // Dr
    QDate data_;
    // Stays empty when the user keeps the titles in the SPC or none is there, and the update then
    // leaves DATA_SAIDA_SPC as it was.
    std::optional<QDate> saida_spc_;
    int forma_ = 0;
    // Set when an excess becomes an advance; it moves the commit from confirma to the advance
    // window.
    bool adiantamento_ = false;
    int cheque_adiantamento_ = 0;
    // Optional because it can only be built once the transaction is open and the titles are
    // locked.
    std::optional<SequenciasPagamentoReceber> sequencias_;
    ComprovanteBaixaLote comprovante_;
    // The payment rows the run wrote.
    int linhas_ = 0;
};

// The class's own inserts and updates pass through here with the run's transaction, which is what
// lets a single rollback undo them together.
void BaixaTitulosCheque::executa(const char* sql, const std::function<void(db::Statement&)>& params) {
    db::Statement s(dm->Firebird, sql, &tx_);
    params(s);
    s.execute();
}

// The titles the run may pay, in the list's order: the marked ones with a balance, or, with
// none marked, every listed title with a balance.
void BaixaTitulosCheque::carregaTitulos() {
    std::vector<Titulo> todos, marcados;
    // valor_saldo is a global that receives the total of the marked titles, including those
    // without a positive balance, which are then left out of the run. Marked titles of 100.00,
    // 0.00 and 50.00 give 150.00 and two titles to pay.
    valor_saldo = 0;
    for (lista_.first(); !lista_.eof(); lista_.next()) {
        Titulo t;
        t.caixa = lista_.fieldByName("CAIXA").asString();
        t.documento = lista_.fieldByName("DOCUMENTO").asString();
        t.serie = lista_.fieldByName("SERIE").asString();
        t.cliente = lista_.fieldByName("CLIENTE").asInteger();
        t.numero = lista_.fieldByName("NUMERO").asInteger();
        t.parcela = lista_.fieldByName("PARCELA").asInteger();
        t.saldo = lista_.fieldByName("SALDO").asFloat();
        t.saldo_atual = arredonda_valor(lista_.fieldByName("SALDO_ATUAL").asFloat());
        t.juros = arredonda_valor(lista_.fieldByName("JUROS_ATUAL").asFloat());
        // Counts as in the SPC only while it has an entry date, no exit date and a balance still
        // owed.
        t.spc = !lista_.fieldByName("DATA_ENTRADA_SPC").isNull() && lista_.fieldByName("DATA_SAIDA_SPC").isNull() &&
                lista_.fieldByName("SALDO").asFloat() > 0;
        const bool marcado = lista_.fieldByName("SELECIONA_REGISTRO").asString() == QLatin1String("2");
        if (marcado) {
            valor_saldo += t.saldo_atual;
            marcados.push_back(t);
        }
        if (t.saldo_atual > 0) {
            todos.push_back(t);
        }
    }
    // Decided by the marks, not by the balances: if the marked titles owe nothing, the run has no
    // titles and does not fall back to the whole list.
    marcados_ = !marcados.empty();
    if (!marcados_) {
        valor_saldo = saldo_caixa_;
        titulos_ = std::move(todos);
        return;
    }
    for (const Titulo& t : marcados) {
        if (t.saldo_atual > 0) {
            titulos_.push_back(t);
        }
    }
}

// Copies the rows out in the order entered, because the shared dataset is released before the run
// starts. No dataset means that no cheque was entered.
std::vector<Cheque> BaixaTitulosCheque::leCheques() const {
    std::vector<Cheque> v;
    if (!cds_cheques_pagamento) {
        return v;
    }
    db::ClientDataSet& c = *cds_cheques_pagamento;
    for (c.first(); !c.eof(); c.next()) {
        Cheque ch;
        ch.numero = c.fieldByName("NUMERO").asInteger();
        ch.banco = c.fieldByName("BANCO").asInteger();
        ch.nome_banco = c.fieldByName("NOME_BANCO").asString();
        ch.agencia = c.fieldByName("AGENCIA").asString();
        ch.numero_conta = c.fieldByName("NUMERO_CONTA").asString();
        ch.numero_cheque = c.fieldByName("NUMERO_CHEQUE").asInteger();
        ch.vencimento = c.fieldByName("VENCIMENTO").asDate();
        ch.valor = arredonda_valor(c.fieldByName("VALOR").asFloat());
        ch.titular = c.fieldByName("TITULAR").asString();
        ch.observacao = c.fieldByName("OBSERVACAO").asString();
        ch.conta = c.fieldByName("CONTA").asInteger();
        ch.descricao_conta = c.fieldByName("DESCRICAO_CONTA").asString();
        v.push_back(ch);
    }
    return v;
}

// The titles are held from here to the commit and paid from what they owe as stored: one paid
// elsewhere since the list was read owes less (and its interest runs from that payment), one
// paid off is left out.
void BaixaTitulosCheque::releTravados() {
    // Locking comes before the comparison, so the balances checked here cannot be changed by
    // another settlement before the commit.
    const auto travados = trava_titulos_cliente(tx_, cliente_selecionado);
    const int carencia = dm->qryempresa.fieldByName("DIAS_ATRAZO_TAXA_JUROS_MENSAL").asInteger();
    std::vector<Titulo> pagaveis;
    for (Titulo t : titulos_) {
        const auto achado = travados.find(t.chave());
        if (achado == travados.end()) {
            continue;
        }
        const TituloTravado& g = achado->second;
        // The tolerance lies below half a cent: 100.001 against 100.00 passes as the same balance,
        // while 99.99 counts as a payment made meanwhile and has the interest recalculated up to
        // the payment date.
        if (std::abs(g.saldo - t.saldo) > 0.004) {
            const JurosTitulo j = calcula_juros_titulo(g.saldo, g.vencimento, g.ultima_data_pagamento, data_,
                                                       valor_juros_calculado, carencia);
            t.saldo = g.saldo;
            t.saldo_atual = arredonda_valor(j.saldo_atual);
            t.juros = arredonda_valor(j.juros_atual);
        }
        if (t.saldo_atual > 0) {
            pagaveis.push_back(t);
        }
    }
    titulos_ = std::move(pagaveis);
    // Built after the locks, so that another settlement of these titles cannot add a row between
    // reading the sequences and using them.
    sequencias_.emplace(tx_, cliente_selecionado);
}

// A registered cheque may have been passed on or used by another workstation since the dialog
// looked: looked at again inside the run's transaction.
void BaixaTitulosCheque::confereCadastrado(const Cheque& c) {
    // WITH LOCK holds the cheque's row until the transaction ends. The count of payment rows is
    // needed besides the status: a cheque still marked "Pendente" but already used by one
    // settlement row is refused too.
    db::Statement s(dm->Firebird,
                    R"sql(SELECT CH.STATUS, CH.CLIENTE, (SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER I
 WHERE I.EMPRESA = CH.EMPRESA AND I.CHEQUE_RECEBIDO = CH.NUMERO) FROM MOV_CHEQUE_RECEBIDO CH
 WHERE CH.EMPRESA = :EMPRESA AND CH.NUMERO = :NUMERO WITH LOCK)sql",
                    &tx_);
    s.param("EMPRESA") = empresa_atual;
    s.param("NUMERO") = c.numero;
    s.execute();
    if (!s.next() || s.field(0).asString() != QLatin1String("Pendente") || s.field(1).asInteger() != cliente_selecionado ||
        s.field(2).asInteger() > 0) {
        mostra_mensagem(QStringLiteral("O Cheque do Cliente Nº ") + QString::number(c.numero_cheque) +
                        QStringLiteral(" não se encontra mais Pendente para este Cliente. A operação foi cancelada."));
        throw Abandono{};
    }
}

// The customer's name, address and documents are copied from CAD_PESSOA by the insert itself, so
// the cheque keeps them as they are today. Returns the new number, which the caller must store in
// the cheque before spreading it.
int BaixaTitulosCheque::registraCheque(const Cheque& c) {
    const int numero = static_cast<int>(gera_proximo_codigo(dm->Firebird, QStringLiteral("MOV_CHEQUE_RECEBIDO")));
    executa(R"sql(INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE,
 VENCIMENTO, TITULAR, OBSERVACAO, CONTA, VALOR, EMISSAO, CLIENTE, NOME_CLIENTE, ENDERECO_CLIENTE, BAIRRO_CLIENTE,
 CEP_CLIENTE, CIDADE, CNPJ_CPF_CLIENTE, IE_RG_CLIENTE, FONE_01_CLIENTE, CELULAR_CLIENTE, REFERENCIA, STATUS)
 SELECT :EMPRESA, :NUMERO, :BANCO, :AGENCIA, :NUMERO_CONTA, :NUMERO_CHEQUE, :VENCIMENTO, :TITULAR, :OBSERVACAO,
 :CONTA, :VALOR, :EMISSAO, P.CADASTRO, P.NOME, P.ENDERECO, P.BAIRRO, P.CEP, P.CIDADE, P.CNPJ_CPF, P.IE_RG,
 P.FONE_01, P.CELULAR, 'PAGTO DOS TITULOS', 'Pendente' FROM CAD_PESSOA P WHERE P.CADASTRO = :CLIENTE)sql",
            [&](db::Statement& s) {
                s.param("EMPRESA") = empresa_atual;
                s.param("NUMERO") = numero;
                s.param("BANCO") = c.banco;
                s.param("AGENCIA") = c.agencia;
                s.param("NUMERO_CONTA") = c.numero_conta;
                s.param("NUMERO_CHEQUE") = c.numero_cheque;
                s.param("VENCIMENTO") = c.vencimento;
                s.param("TITULAR") = c.titular;
                s.param("OBSERVACAO") = c.observacao;
                s.param("CONTA") = c.conta;
                s.param("VALOR") = c.valor;
                // The global holds the date as text; if it does not read as a date, the payment
                // date is used.
                s.param("EMISSAO") = ui::leData(data_emissao_documento).value_or(data_);
                s.param("CLIENTE") = cliente_selecionado;
            });
    audita(QStringLiteral("MOV_CHEQUE_RECEBIDO"), 1,
           {{QStringLiteral("NUMERO"), QString::number(numero)}, {QStringLiteral("BANCO"), QString::number(c.banco)},
            {QStringLiteral("AGENCIA"), c.agencia}, {QStringLiteral("NUMERO_CONTA"), c.numero_conta},
            {QStringLiteral("NUMERO_CHEQUE"), QString::number(c.numero_cheque)},
            {QStringLiteral("VALOR"), dinheiro(c.valor)}, {QStringLiteral("CLIENTE"), QString::number(cliente_selecionado)},
            {QStringLiteral("STATUS"), QStringLiteral("Pendente")}},
           tela_cheque_recebido);
    return numero;
}

// One row of one cheque on one title; p is what is left of the cheque.
void BaixaTitulosCheque::lanca_pagamento_cheque(Titulo& t, Cheque& c, double& p, bool ultimo) {
    // s is the title's balance with interest, j its unbooked interest, dr the discount left and p
    // the cheque left. With s 100.00, dr 10.00 and p 50.00, this row pays 40.00 and discounts
    // 10.00; the 10.00 left in p is paid by the next row on the same title.
    const double s = t.saldo_atual;
    const double j = t.juros;
    const double dr = desconto_;
    double pago = 0, juros = j, desconto = 0;
    if (s >= dr && dr > p) {
        // The discount exceeds the cheque, so this row grants only as much discount as the cheque
        // is worth and pays nothing. With dr 50.00 and p 30.00, the discount left is 20.00 and p
        // is still 30.00 for the next round.
        desconto = p;
    } else if (s >= dr) {
        desconto = dr;
        if (s >= p) {
            // Interest above the cheque is booked all the same: the balance holds it, and
            // deleting the row must give the title back exactly what it had.
            pago = arredonda_valor(p - dr);
        } else {
            // Only the last title asks what to do with the excess; before that the rest of the
            // cheque simply goes to the next title. With s 80.00, p 100.00 and no discount, the
            // excess is 20.00. The question comes before the row is written, so abandoning it
            // needs no special undoing.
            if (ultimo) {
                trata_cheque_maior_saldo(c, arredonda_valor(p - s), p);
            }
            pago = arredonda_valor(s - dr);
        }
    } else {
        // The discount alone closes the title: with s 20.00 and dr 30.00 nothing is paid, the
        // cheque stays whole and 10.00 of discount passes to the next title.
        desconto = s;
    }
    const int seq = sequencias_->proxima(t.chave());
    // Tells abreComprovante whether there is a payment to print a receipt for.
    ++linhas_;
    executa(R"sql(INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ,
 DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, FORMA_PAGAMENTO, CHEQUE_RECEBIDO,
 COMPROVANTE_CAIXA, COMPROVANTE_ANO, COMPROVANTE_NUMERO)
 VALUES (:EMPRESA, :CAIXA, :DOCUMENTO, :CLIENTE, :NUMERO, :SERIE, :PARCELA, :SEQ, :DATA, :VALOR_PAGO, :JUROS_PAGO,
 :DESCONTO, :CONTA, :FORMA, :CHEQUE, :COMPROVANTE_CAIXA, :COMPROVANTE_ANO, :COMPROVANTE_NUMERO))sql",
            [&](db::Statement& st) {
                chave(st, t);
                st.param("SEQ") = seq;
                st.param("DATA") = data_;
                st.param("VALOR_PAGO") = pago;
                st.param("JUROS_PAGO") = juros;
                st.param("DESCONTO") = desconto;
                st.param("CONTA") = c.conta;
                st.param("FORMA") = forma_;
                st.param("CHEQUE") = c.numero;
                // The rows are written before the receipt is opened, so they carry its expected
                // numbers; without a receipt the three columns are null.
                const bool cnf = comprovante_.emite();
                st.param("COMPROVANTE_CAIXA") = cnf ? db::Value(comprovante_.previsto().caixa) : db::Value();
                st.param("COMPROVANTE_ANO") = cnf ? db::Value(comprovante_.previsto().ano) : db::Value();
                st.param("COMPROVANTE_NUMERO") = cnf ? db::Value(comprovante_.previsto().numero) : db::Value();
            });
    audita(QStringLiteral("MOV_IT_CONTAS_RECEBER"), 1,
           {{QStringLiteral("CAIXA"), t.caixa}, {QStringLiteral("DOCUMENTO"), t.documento},
            {QStringLiteral("CLIENTE"), QString::number(t.cliente)}, {QStringLiteral("NUMERO"), QString::number(t.numero)},
            {QStringLiteral("SERIE"), t.serie}, {QStringLiteral("PARCELA"), QString::number(t.parcela)},
            {QStringLiteral("SEQ"), QString::number(seq)}, {QStringLiteral("VALOR_PAGO"), dinheiro(pago)},
            {QStringLiteral("JUROS_PAGO"), dinheiro(juros)}, {QStringLiteral("DESCONTO_CONCEDIDO"), dinheiro(desconto)},
            {QStringLiteral("CHEQUE_RECEBIDO"), QString::number(c.numero)}},
           tela_sistema_atual);
    // Repeats in memory what the UPDATE below does in the table. The stored SALDO is without the
    // new interest, so the SQL adds it: 100.00 plus 5.00 interest minus 60.00 paid gives 45.00,
    // the same as 105.00 minus 60.00 here.
    const double liquido = arredonda_valor(s - pago - desconto);
    executa((std::string(R"sql(UPDATE MOV_CONTAS_RECEBER SET
 SALDO_LIQUIDO = UDF_FORMAT_FLOAT(COALESCE(SALDO, 0) + :JUROS - :PAGO - :DESCONTO, 2),
 SALDO = MAXVALUE(0, UDF_FORMAT_FLOAT(COALESCE(SALDO, 0) + :JUROS - :PAGO - :DESCONTO, 2)),
 ULTIMA_DATA_PAGAMENTO = MAXVALUE(COALESCE(ULTIMA_DATA_PAGAMENTO, CAST(:DATA AS DATE)), CAST(:DATA AS DATE)),
 DATA_SAIDA_SPC = CASE WHEN CAST(:SAIDA AS DATE) IS NOT NULL AND DATA_ENTRADA_SPC IS NOT NULL AND DATA_SAIDA_SPC IS NULL
   AND COALESCE(SALDO, 0) + :JUROS - :PAGO - :DESCONTO <= 0.004 THEN CAST(:SAIDA AS DATE) ELSE DATA_SAIDA_SPC END)sql") +
             kWhereTitulo)
                .c_str(),
            [&](db::Statement& st) {
                chave(st, t);
                st.param("JUROS") = juros;
                st.param("PAGO") = pago;
                st.param("DESCONTO") = desconto;
                st.param("DATA") = data_;
                st.param("SAIDA") = saida_spc_ ? db::Value(*saida_spc_) : db::Value();
            });
    t.saldo_atual = liquido < 0 ? 0.0 : liquido;
    // The interest is booked by the first row in full; a further row on this title must not add it
    // to the balance again.
    t.juros = 0;
    total_baixa += pago;
    total_juros += juros;
    total_desconto += desconto;
    // Only the amount paid uses up the cheque; the discount is taken from its own remainder below.
    p = arredonda_valor(p - pago);
    if (p < 0) {
        p = 0;
    }
    desconto_ = arredonda_valor(desconto_ - desconto);
    if (desconto_ < 0) {
        desconto_ = 0;
    }
}

// The column name goes into the SQL as text, so it has to be a fixed column of
// MOV_CHEQUE_RECEBIDO, as the three names passed by trata_cheque_maior_saldo are.
void BaixaTitulosCheque::gravaExcesso(int cheque, const char* coluna, double valor) {
    executa((std::string("UPDATE MOV_CHEQUE_RECEBIDO SET ") + coluna +
             " = :VALOR WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO")
                .c_str(),
            [&](db::Statement& s) {
                s.param("VALOR") = arredonda_valor(valor);
                s.param("EMPRESA") = empresa_atual;
                s.param("NUMERO") = cheque;
            });
    audita(QStringLiteral("MOV_CHEQUE_RECEBIDO"), 0,
           {{QStringLiteral("NUMERO"), QString::number(cheque)}, {QString::fromLatin1(coluna), dinheiro(valor)}},
           tela_cheque_recebido);
}

// Runs in the middle of the transaction, with the titles locked while the user answers. The cheque
// already has its number here, because the loop registers or checks it before spreading it.
// Choices 1 and 2 leave p alone; choice 3 takes the excess out of it.
void BaixaTitulosCheque::trata_cheque_maior_saldo(const Cheque& c, double excesso, double& p) {
    // Zeroed first, so that closing the window without choosing falls into the default branch and
    // abandons the run.
    opcao_valor_maior_saldo = 0;
    abreTela(QStringLiteral("frmselecao_cheque_recebido_valor_maior_saldo"), janela_);
    switch (opcao_valor_maior_saldo) {
    case 1:
        gravaExcesso(c.numero, "VALOR_JUROS", excesso);
        return;
    case 2: {
        texto_retorno.clear();
        tipo_campo_consulta = QStringLiteral("ftInteger");
        tamanho_campo_consulta = 0;
        titulo_campo_consulta = QStringLiteral("Informe a Conta para Debitar o Troco");
        mostra_consulta(janela_);
        historico_adiantamento = QStringLiteral("Troco referente Cobrança Cheque Nº ") + QString::number(c.numero_cheque);
        // The leading zero turns an empty answer into account 0 and leaves a typed 12 as 12. The
        // lookup below then decides whether the account exists.
        const int conta = (QStringLiteral("0") + texto_retorno.trimmed()).toInt();
        db::Statement s(dm->Firebird, "SELECT TIPO_CONTA FROM CAD_CONTA WHERE EMPRESA = :E AND CADASTRO = :C", &tx_);
        s.param("E") = empresa_atual;
        s.param("C") = conta;
        s.execute();
        if (!s.next()) {
            mostra_mensagem(QStringLiteral("Conta não encontrada. A operação foi cancelada."));
            throw Abandono{};
        }
        // The kind of account chosen decides the side on which the change is posted.
        const bool receita = s.field(0).asString() == QLatin1String("Adiantamento");
        lanca_movimento_conta(conta, historico_adiantamento, excesso, receita);
        gravaExcesso(c.numero, "VALOR_TROCO", excesso);
        return;
    }
    case 3:
        historico_adiantamento =
            QStringLiteral("Adiantamento referente Cobrança Cheque Nº ") + QString::number(c.numero_cheque);
        // These globals hand the amount, the account and its description to the advance window,
        // which opens only after all rows are written.
        valor_adiantamento = excesso;
        conta_selecionada = c.conta;
        descricao_conta_selecionada = c.descricao_conta;
        gravaExcesso(c.numero, "VALOR_ADIANTAMENTO", excesso);
        // The advance window writes in this same transaction and commits the whole run.
        adiantamento_ = true;
        cheque_adiantamento_ = c.numero;
        // With p 100.00 and an excess of 20.00, p becomes 80.00, just what the last title takes,
        // so the cheque ends at zero.
        p = arredonda_valor(p - excesso);
        return;
    default:
        mostra_mensagem(QStringLiteral("Nenhuma opção foi selecionada. A operação foi cancelada."));
        throw Abandono{};
    }
}

// The statement line of the change; its number comes from the statement's own trigger.
void BaixaTitulosCheque::lanca_movimento_conta(int conta, const QString& historico, double valor, bool receita) {
    const bool contabil = dm->qryempresa.fieldByName("UTILIZA_FINANCEIRO_CONTABIL").asString() == QLatin1String("2");
    // The accounting setting swaps the two sides. A change of 20.00 from an ordinary account is a
    // debit without the setting and a credit with it; from an "Adiantamento" account it is the
    // reverse.
    const bool credito = receita != contabil;
    executa(R"sql(INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SALDO, DATA, HISTORICO, REFERENCIA, DEBITO, CREDITO)
 SELECT C.EMPRESA, C.CADASTRO, 0, :DATA, :HISTORICO, UDF_COPY(C.DESCRICAO || '(' || C.CADASTRO || ')', 1, 100),
 :DEBITO, :CREDITO FROM CAD_CONTA C WHERE C.EMPRESA = :EMPRESA AND C.CADASTRO = :CONTA)sql",
            [&](db::Statement& s) {
                s.param("DATA") = relogio().date();
                s.param("HISTORICO") = historico;
                s.param("DEBITO") = credito ? 0.0 : arredonda_valor(valor);
                s.param("CREDITO") = credito ? arredonda_valor(valor) : 0.0;
                s.param("EMPRESA") = empresa_atual;
                s.param("CONTA") = conta;
            });
}

// Opens the advance window with the run's transaction still open; its save commits both. True
// when the advance and the run are committed.
bool BaixaTitulosCheque::gravaAdiantamento(int cheque) {
    numero_documento = 0;
    // The flag is up only while the advance window is open, so an advance entered later on its own
    // is not taken for part of a cheque run.
    adiantamento_por_cheque = true;
    abreTela(QStringLiteral("frmmov_adiantamento_recebimento"), janela_);
    adiantamento_por_cheque = false;
    valor_adiantamento = 0;
    // A transaction still open means that the window closed without committing, so the run's rows
    // are undone here.
    if (tx_.active()) {
        tx_.rollback();
        descarta_historico_pendente();
        mostra_mensagem(QStringLiteral("O Adiantamento do Cliente não foi Gravado. A operação foi cancelada."));
        return false;
    }
    // A refused advance save rolls everything back: nothing of the run may be left half written.
    db::Statement s(dm->Firebird,
                    "SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = :E AND CHEQUE_RECEBIDO = :C");
    s.param("E") = empresa_atual;
    s.param("C") = cheque;
    s.execute();
    if (!s.next() || s.field(0).asInteger() == 0) {
        mostra_mensagem(QStringLiteral("Erro ao Gravar a Baixa dos Títulos do Cliente. A operação foi cancelada."));
        return false;
    }
    return true;
}

// Returns true only after a commit. Everything up to the try block is questions and reading, so
// returning there needs no rollback.
bool BaixaTitulosCheque::baixa_titulos_cheque() {
    carregaTitulos();
    // Zeroed before the dialog opens; a total that is still not above zero afterwards means there
    // is nothing to settle.
    valor_total_documento = 0;
    data_ = data_pagamento.isValid() ? data_pagamento : relogio().date();
    data_emissao_documento = data_.toString(QStringLiteral("dd/MM/yyyy"));
    cds_cheques_pagamento.reset();
    abre_tela_ou_avisa(QStringLiteral("frmmov_contas_receber_baixa_titulo_com_cheque_recebido"),
                       QStringLiteral("Baixa dos Títulos com Cheques do Cliente"), janela_);
    if (!(valor_total_documento > 0)) {
        return false;
    }
    // Must come before the reset below, which releases the dataset being read.
    const std::vector<Cheque> lidos = leCheques();
    cds_cheques_pagamento.reset();
    if (std::any_of(titulos_.begin(), titulos_.end(), [](const Titulo& t) { return t.spc; }) &&
        mostra_confirmacao(QStringLiteral("Existem Títulos que Foram Enviados ao SPC. Desejas Retirar os Títulos do SPC ?"))) {
        // Giving no date after asking for the withdrawal stops the whole run, rather than settling
        // the titles and leaving them in the SPC.
        saida_spc_ = pede_data_saida_spc(janela_);
        if (!saida_spc_) {
            return false;
        }
    }
    desconto_ = arredonda_valor(valor_desconto_item);
    // Taken before the next line zeroes total_baixa, which from then on adds up what the rows
    // really paid.
    valor_recebido_baixa = total_baixa;
    total_baixa = total_juros = total_desconto = 0;
    forma_ = dm->qryempresa.fieldByName("FORMA_PAGAMENTO_CHEQUE_CLIENTE").asInteger();
    try {
        inicia_barra_progresso(0, QStringLiteral("Baixando os Títulos do Cliente. Aguarde..."));
        const FimBarraProgresso fim;
        // Another settlement holding the customer's titles is waited for, not refused at once.
        const OpcoesGravacao espera(tx_, RepeticaoGravacao{}.espera);
        tx_.startIfNone();
        releTravados();
        // The title index outlives the cheque loop, so a cheque goes on where the previous one
        // stopped. For titles of 100.00 and 50.00, a cheque of 70.00 leaves 30.00 on the first; a
        // second one of 80.00 pays those 30.00 and then the 50.00.
        std::size_t i = 0;
        for (Cheque c : lidos) {
            // The number must be settled before the spreading starts, since the payment rows store
            // it.
            if (c.numero > 0) {
                confereCadastrado(c);
            } else {
                c.numero = registraCheque(c);
            }
            numero_cheque_selecionado = c.numero;
            double p = c.valor;
            while (i < titulos_.size() && p > 0) {
                Titulo& t = titulos_[i];
                const double antes = t.saldo_atual;
                lanca_pagamento_cheque(t, c, p, i + 1 == titulos_.size());
                // A row that took nothing off the title would only repeat itself.
                if (!(t.saldo_atual > 0) || !(t.saldo_atual < antes)) {
                    ++i;
                }
            }
        }
    } catch (const Abandono&) {
        if (tx_.active()) {
            tx_.rollback();
        }
        descarta_historico_pendente();
        adiantamento_por_cheque = false;
        return false;
    } catch (const db::Error& e) {
        if (tx_.active()) {
            tx_.rollback();
        }
        // The audit rows queued for the undone writes have to go as well, or they would stay
        // pending and describe payments that do not exist.
        descarta_historico_pendente();
        grava_log_erro(QString::fromStdString(e.what()));
        if (e.isLockConflict()) {
            mostra_mensagem(QStringLiteral("O Título do Cliente foi Alterado por outro Usuário enquanto a Baixa "
                                           "era feita. Os Dados serão Recarregados. Verifique..."));
        } else {
            mostra_erro(e);
        }
        return false;
    }
    // On a till that prints settlement receipts the receipt is opened once the run's rows are
    // written in its transaction and before it commits: a printer that does not answer undoes
    // the run, and a run abandoned or refused leaves no receipt open on the printer.
    if (!abreComprovante()) {
        return false;
    }
    // Back to today, so that the date chosen for this run does not carry over to the next one.
    data_pagamento = relogio().date();
    // Exactly one of the two commits: with an advance the window it opens does, otherwise
    // confirma.
    if (!(adiantamento_ ? gravaAdiantamento(cheque_adiantamento_) : confirma())) {
        return false;
    }
    // Printed after the commit, so the details go out only for a settlement that is stored.
    imprime_comprovante_baixa(comprovante_, forma_, true);
    // The cheques reach their account when they are registered: only the company's switch counts.
    avisa_baixa_sem_extrato({});
    return true;
}

// The till's receipt opened for the customer before the run commits; false when the printer did
// not open it (the run is undone).
bool BaixaTitulosCheque::abreComprovante() {
    // A run that wrote no payment row has no receipt to open and goes straight on to the commit.
    if (linhas_ == 0 || comprovante_.abre(cliente_selecionado)) {
        return true;
    }
    if (tx_.active()) {
        tx_.rollback();
    }
    descarta_historico_pendente();
    return false;
}

// Commits the run and its audit rows as one (two-phase when the audit database is apart).
bool BaixaTitulosCheque::confirma() {
    db::Connection* historico = conexao_historico_sistema();
    // Two transactions are needed only when the audit rows are pending on a connection other than
    // the main one; otherwise the main transaction is committed alone.
    const bool auditoria = historico && historico != &dm->Firebird && cdshistorico_sistema().changeCount() > 0;
    try {
        if (auditoria) {
            historico->defaultTransaction().startIfNone();
            if (cdshistorico_sistema().applyUpdates(0) > 0) {
                // Thrown so that refused audit rows take the same way out as a database error:
                // both transactions are rolled back and the settlement is not stored without its
                // audit.
                throw db::Error("audit rows refused");
            }
            // False does not undo the settlement: it is logged as prepared but not yet confirmed,
            // and the method still returns true.
            if (!db::DistributedTransaction({&tx_, &historico->defaultTransaction()}).commit()) {
                grava_log_erro_tabela(nullptr, QStringLiteral("HISTORICO_SISTEMA"),
                                      QStringLiteral("Histórico preparado e não confirmado: será confirmado na "
                                                     "próxima entrada no sistema."));
            }
        } else {
            tx_.commit();
        }
    } catch (const db::Error& e) {
        if (tx_.active()) {
            tx_.rollback();
        }
        if (historico && historico->inTransaction()) {
            historico->defaultTransaction().rollback();
        }
        descarta_historico_pendente();
        grava_log_erro(QString::fromStdString(e.what()));
        mostra_erro(e);
        return false;
    }
    return true;
}

}  // namespace baixa_cheque_run

// Builds a fresh object for each call, so no discount, flag or row count from an earlier run is
// left over.
bool baixa_titulos_cheque(QWidget* janela, db::ClientDataSet& titulos, double saldo) {
    return baixa_cheque_run::BaixaTitulosCheque(janela, titulos, saldo).baixa_titulos_cheque();
}

}  // namespace zx
