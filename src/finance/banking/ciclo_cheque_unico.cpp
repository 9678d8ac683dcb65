/*
 * Runs the windows that act on one cheque at a time, all of them the same dialog shaped by a
 * declaration that gives the states accepted, the question asked and the columns written. A number
 * typed or looked up loads one row into a dataset and fills read-only fields from it. Saving reads
 * that row again, checks state, destination account and reason, asks for confirmation, lets the
 * declaration change the row and hands it to gravaCheque. Giving a cheque back to the client, and
 * undoing that, also pass along a correction of the receipts. Lookup windows and the saving of
 * hashes communicate through shared globals, so these are set and reset around each use.
 */
#include "finance/banking/ciclo_cheque_unico.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/hash_registros.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/formulario.h"
#include "sales/rotinas_venda.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::bancario {
namespace {

// The LEFT JOINs keep the cheque's row even when its bank, account, client or supplier has no
// record; the client's name then falls back to the one stored on the cheque. Accounts are matched
// by company and code, people and banks by code alone. Several date columns are never displayed
// but must stay in the list, because the declarations write them through fieldByName.
const char* const kSqlRecebido = R"sql(SELECT CH.EMPRESA, CH.NUMERO, CH.BANCO, CAST(BA.NOME AS VARCHAR(50)) AS NOME_BANCO,
       CH.AGENCIA, CH.NUMERO_CONTA, CH.NUMERO_CHEQUE, CH.EMISSAO, CH.VENCIMENTO, CH.VALOR, CH.CONTA,
       CAST(CC.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_CONTA, CH.CLIENTE,
       CAST(COALESCE(CL.NOME, CH.NOME_CLIENTE) AS VARCHAR(80)) AS NOME_CLIENTE, CH.TITULAR, CH.STATUS,
       CH.DATA_CHEQUE_DEPOSITADO, CH.DATA_DEPOSITO_LIBERADO, CH.DATA_CHEQUE_REPASSADO, CH.FORNECEDOR,
       CAST(FO.NOME AS VARCHAR(80)) AS NOME_FORNECEDOR, CH.DATA_CHEQUE_DEVOLVIDO, CH.MOTIVO_DEVOLUCAO_CHEQUE
  FROM MOV_CHEQUE_RECEBIDO CH
  LEFT JOIN CAD_BANCO BA ON BA.CADASTRO = CH.BANCO
  LEFT JOIN CAD_CONTA CC ON CC.EMPRESA = CH.EMPRESA AND CC.CADASTRO = CH.CONTA
  LEFT JOIN CAD_PESSOA CL ON CL.CADASTRO = CH.CLIENTE
  LEFT JOIN CAD_PESSOA FO ON FO.CADASTRO = CH.FORNECEDOR
 WHERE CH.EMPRESA = :EMPRESA AND CH.NUMERO = :NUMERO)sql";

// Branch and account number come from the account's record here, not from the cheque, so they are
// blank when the account is not found. The account's description has the same alias as in the
// other query, which lets conta_do_cheque serve both.
const char* const kSqlEmitido = R"sql(SELECT CH.EMPRESA, CH.NUMERO, CH.CONTA, CAST(CC.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_CONTA,
       CC.AGENCIA, CC.NUMERO_CONTA, CH.NUMERO_CHEQUE, CH.EMISSAO, CH.VENCIMENTO, CH.VALOR, CH.REFERENCIA,
       CH.FORNECEDOR, CAST(FO.NOME AS VARCHAR(80)) AS NOME_FORNECEDOR, CH.DESTINATARIO, CH.STATUS
  FROM MOV_CHEQUE_EMITIDO CH
  LEFT JOIN CAD_CONTA CC ON CC.EMPRESA = CH.EMPRESA AND CC.CADASTRO = CH.CONTA
  LEFT JOIN CAD_PESSOA FO ON FO.CADASTRO = CH.FORNECEDOR
 WHERE CH.EMPRESA = :EMPRESA AND CH.NUMERO = :NUMERO)sql";

// One read-only field: the widget's object name, its caption and the query column it shows.
struct Exibido {
    const char* nome;
    const char* rotulo;
    const char* coluna;
};

// The order is the order on screen, four to a line after the number field: bank, bank name and
// branch finish the first line and the account number opens the second. Each column named must
// exist in kSqlRecebido, since mostraCheque looks it up by name.
const Exibido kExibidosRecebido[] = {
    {"edtbanco", "Banco", "BANCO"},
    {"edtnome_banco", "Nome do Banco", "NOME_BANCO"},
    {"edtagencia", "Agência", "AGENCIA"},
    {"edtnumero_conta", "Nº Conta", "NUMERO_CONTA"},
    {"edtnumero_cheque", "Nº Cheque", "NUMERO_CHEQUE"},
    {"edtvalor", "Valor", "VALOR"},
    {"edtemissao", "Emissão", "EMISSAO"},
    {"edtvencimento", "Vencimento", "VENCIMENTO"},
    {"edtcliente", "Cliente", "CLIENTE"},
    {"edtnome_cliente", "Razão Social / Nome do Cliente", "NOME_CLIENTE"},
    {"edttitular", "Títular", "TITULAR"},
    {"edtconta", "Conta", "CONTA"},
    {"edtdescricao_conta", "Descrição da Conta Bancária", "DESCRICAO_CONTA"},
};
// Added after the thirteen fields above when the declaration asks for the supplier. With the
// number field those make fourteen cells, so these two complete the fourth line.
const Exibido kExibidosFornecedor[] = {
    {"edtfornecedor", "Fornecedor", "FORNECEDOR"},
    {"edtnome_fornecedor", "Razão Social / Nome do Fornecedor", "NOME_FORNECEDOR"},
};
// The counterpart for issued cheques; its columns must exist in kSqlEmitido.
const Exibido kExibidosEmitido[] = {
    {"edtconta", "Conta", "CONTA"},
    {"edtdescricao_conta", "Descrição da Conta Bancária", "DESCRICAO_CONTA"},
    {"edtagencia", "Agência", "AGENCIA"},
    {"edtnumero_conta", "Nº Conta", "NUMERO_CONTA"},
    {"edtnumero_cheque", "Nº Cheque", "NUMERO_CHEQUE"},
    {"edtemissao", "Emissão", "EMISSAO"},
    {"edtvencimento", "Vencimento", "VENCIMENTO"},
    {"edtvalor", "Valor", "VALOR"},
    {"edtreferencia", "Referência", "REFERENCIA"},
    {"edtfornecedor", "Fornecedor", "FORNECEDOR"},
    {"edtnome_fornecedor", "Razão Social / Nome do Fornecedor", "NOME_FORNECEDOR"},
    {"edtdestinatario", "Destinatário", "DESTINATARIO"},
};

// Turns a column into the text shown. The null test comes first so that a missing amount or date
// gives an empty field and not a formatted zero or default date.
QString texto_campo(db::Field& f) {
    if (f.isNull()) {
        return {};
    }
    // The amount is recognised by its column name, not its type, so an amount under another name
    // would be shown through asString, without the two decimals.
    if (f.fieldName() == "VALOR") {
        return ui::formataNumero(f.asFloat(), QStringLiteral(",0.00"));
    }
    if (f.dataType() == db::ColumnInfo::Type::Date) {
        return ui::formataData(f.asDate());
    }
    return f.asString();
}

// Receipts the cheque's instalments were paid through, with what each row paid on each.
struct Comprovante {
    // Register, year and number together identify a receipt within the company.
    QString caixa;
    int ano = 0;
    int numero = 0;
    double valor = 0;
};

// Gives one entry per receipt, however many instalments the cheque paid through it: rows of
// 100.00, 50.00 and 25.50 on the same receipt come back as a single 175.50. Rows whose receipt
// number is null or zero were not paid through a receipt and are left out, and a null paid amount
// counts as zero.
std::vector<Comprovante> comprovantes_pagos(db::Transaction& tx, int cheque) {
    db::Statement st(dm->Firebird,
                     "SELECT COMPROVANTE_CAIXA, COMPROVANTE_ANO, COMPROVANTE_NUMERO, SUM(COALESCE(VALOR_PAGO, 0)) "
                     "FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND CHEQUE_RECEBIDO = :CHEQUE "
                     "AND COMPROVANTE_NUMERO > 0 GROUP BY COMPROVANTE_CAIXA, COMPROVANTE_ANO, COMPROVANTE_NUMERO",
                     &tx);
    st.param("EMPRESA") = empresa_atual;
    st.param("CHEQUE") = cheque;
    st.execute();
    std::vector<Comprovante> r;
    while (st.next()) {
        // Rounding is done once, on the total, so that small floating-point residues of the sum do
        // not reach the receipt or the kept row.
        r.push_back({st.field(0).asString(), st.field(1).asInteger(), st.field(2).asInteger(),
                     arredonda_valor(st.field(3).asDouble())});
    }
    st.close();
    return r;
}

// Tells whether the receipt has at least one payment row to correct; the query stops at the first
// one found.
bool pagamento_comprovante_existe(db::Transaction& tx, const Comprovante& c) {
    db::Statement st(dm->Firebird,
                     "SELECT FIRST 1 1 FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA "
                     "AND ANO = :ANO AND NUMERO = :NUMERO",
                     &tx);
    st.param("EMPRESA") = empresa_atual;
    st.param("CAIXA") = c.caixa;
    st.param("ANO") = c.ano;
    st.param("NUMERO") = c.numero;
    st.execute();
    const bool existe = st.next();
    st.close();
    return existe;
}

// The giving back takes from each receipt what the cheque's rows paid through it (read before
// the database puts those rows at zero) and keeps a row of what it took.
void corrige_comprovantes_devolucao(int cheque) {
    // Reading, subtracting and keeping the row all use this one transaction, so they stand or fall
    // together. Nothing is committed here.
    db::Transaction& tx = dm->Firebird.defaultTransaction();
    for (const Comprovante& c : comprovantes_pagos(tx, cheque)) {
        // A receipt with nothing paid, or without a payment row, is passed over before anything is
        // written. It gets no kept row either, so the reversal will not add to a receipt that was
        // never reduced.
        if (!(c.valor > 0) || !pagamento_comprovante_existe(tx, c)) {
            continue;
        }
        subtrai_valor_recebido_cupom(tx, c.caixa, c.ano, c.numero, c.valor);
        // The match is on company, cheque and receipt, so there is at most one kept row per
        // receipt from here: if one already exists its amount is replaced, not added to.
        db::Statement st(dm->Firebird,
                         "UPDATE OR INSERT INTO MOV_CHEQUE_RECEBIDO_COMPROVANTE (EMPRESA, NUMERO, COMPROVANTE_CAIXA, "
                         "COMPROVANTE_ANO, COMPROVANTE_NUMERO, VALOR) VALUES (:EMPRESA, :CHEQUE, :CAIXA, :ANO, :NUMERO, "
                         ":VALOR) MATCHING (EMPRESA, NUMERO, COMPROVANTE_CAIXA, COMPROVANTE_ANO, COMPROVANTE_NUMERO)",
                         &tx);
        st.param("EMPRESA") = empresa_atual;
        st.param("CHEQUE") = cheque;
        st.param("CAIXA") = c.caixa;
        st.param("ANO") = c.ano;
        st.param("NUMERO") = c.numero;
        st.param("VALOR") = c.valor;
        st.execute();
    }
}

// Its reversal gives each receipt back exactly what the giving back took from it.
void restaura_comprovantes_estorno(int cheque) {
    db::Transaction& tx = dm->Firebird.defaultTransaction();
    // The kept rows are copied to memory in a block of their own, so the reading statement is gone
    // before the receipts are updated and the rows deleted.
    std::vector<Comprovante> tomados;
    {
        db::Statement st(dm->Firebird,
                         "SELECT COMPROVANTE_CAIXA, COMPROVANTE_ANO, COMPROVANTE_NUMERO, VALOR FROM "
                         "MOV_CHEQUE_RECEBIDO_COMPROVANTE WHERE EMPRESA = :EMPRESA AND NUMERO = :CHEQUE",
                         &tx);
        st.param("EMPRESA") = empresa_atual;
        st.param("CHEQUE") = cheque;
        st.execute();
        while (st.next()) {
            tomados.push_back({st.field(0).asString(), st.field(1).asInteger(), st.field(2).asInteger(),
                               arredonda_valor(st.field(3).asDouble())});
        }
    }
    // The amounts come from the kept rows and are not worked out again from the instalments, which
    // no longer hold what was paid. If 175.50 was taken, 175.50 goes back; with no kept rows
    // nothing is added.
    for (const Comprovante& c : tomados) {
        soma_valor_recebido_cupom(tx, c.caixa, c.ano, c.numero, c.valor);
    }
    // The kept rows are used up by the reversal. If they stayed, a later giving back that touched
    // fewer receipts would leave old rows behind, and the next reversal would pay those amounts a
    // second time.
    db::Statement apaga(dm->Firebird,
                        "DELETE FROM MOV_CHEQUE_RECEBIDO_COMPROVANTE WHERE EMPRESA = :EMPRESA AND NUMERO = :CHEQUE", &tx);
    apaga.param("EMPRESA") = empresa_atual;
    apaga.param("CHEQUE") = cheque;
    apaga.execute();
}

}  // namespace

// The base class reads d before it is moved into d_; from then on only d_ may be used. The
// provider's table is chosen from d_, so d_ has to be declared ahead of provCheque_ in the class.
JanelaChequeUnico::JanelaChequeUnico(QWidget* pai, DeclaracaoChequeUnico d)
    : JanelaCicloCheque(pai, d.tela, d.titulo, d.tipo), d_(std::move(d)), provCheque_(dm->Firebird, tabela_cheque(d_.tipo)) {
    provCheque_.setSql(d_.tipo == TipoCheque::Recebido ? kSqlRecebido : kSqlEmitido);
    preparaCheque(provCheque_, cheque_);
    // The widgets have to be built before montaFrame, which is given the save button created in
    // montaTela.
    montaTela();
    montaFrame({btngravar_}, btngravar_, [this] { btnlimparClick(); });
}

JanelaChequeUnico::~JanelaChequeUnico() {
    // Done while cheque_ and the other members still exist: the fields' handlers use them, and Qt
    // destroys the child widgets only later, in the base class destructor.
    silenciaCampos();
}

// Builds the window from the declaration. The destination account and the reason are created only
// when declared; elsewhere the class tests edtconta_destino_ and edtmotivo_ for null to know
// whether they are there.
void JanelaChequeUnico::montaTela() {
    auto* corpo = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(d_.grupo, this);
    grupo->setObjectName(QStringLiteral("gbcheque"));
    auto* g = new QGridLayout(grupo);
    int linha = 0, col = 0;
    // Places a caption with its widget right below it and moves one column on. After the fourth
    // column it goes back to the first, two grid rows down: the fifth field has its caption in row
    // 2 and its widget in row 3.
    const auto poe = [&](const QString& rotulo, QWidget* w) {
        g->addWidget(new QLabel(rotulo, grupo), linha, col);
        g->addWidget(w, linha + 1, col);
        if (++col == 4) {
            col = 0;
            linha += 2;
        }
    };
    edtnumero_ = campoCodigo("edtnumero");
    edtnumero_->setParent(grupo);
    auto* sbconsulta = new QToolButton(grupo);
    sbconsulta->setObjectName(QStringLiteral("sbconsulta"));
    sbconsulta->setText(QStringLiteral("Consulta"));
    // Without focus of its own, the button does not take it from the number field, so a click does
    // not set off editingFinished there, and the lookup still starts from the text typed.
    sbconsulta->setFocusPolicy(Qt::NoFocus);
    // The number and its button share one grid cell, so they need a container widget to be placed
    // as one.
    auto* numero = new QWidget(grupo);
    auto* ln = new QHBoxLayout(numero);
    ln->setContentsMargins(0, 0, 0, 0);
    ln->addWidget(edtnumero_);
    ln->addWidget(sbconsulta);
    poe(QStringLiteral("Número"), numero);
    const auto exibe = [&](const Exibido* inicio, const Exibido* fim) {
        for (const Exibido* e = inicio; e != fim; ++e) {
            QLineEdit* w = edit_nomeado(grupo, e->nome, true);
            // The pair of widget and column is what mostraCheque later walks to fill or empty the
            // screen; a field left out of this list would never be refreshed.
            exibidos_.emplace_back(w, e->coluna);
            poe(QString::fromUtf8(e->rotulo), w);
        }
    };
    if (d_.tipo == TipoCheque::Emitido) {
        exibe(std::begin(kExibidosEmitido), std::end(kExibidosEmitido));
    } else {
        exibe(std::begin(kExibidosRecebido), std::end(kExibidosRecebido));
        if (d_.fornecedor) {
            exibe(std::begin(kExibidosFornecedor), std::end(kExibidosFornecedor));
        }
    }
    corpo->addWidget(grupo);
    // Leaving the field or pressing Enter loads the cheque at once. An unknown number empties the
    // number field along with the others.
    connect(edtnumero_, &QLineEdit::editingFinished, this, [this] {
        executa([this] { mostraCheque(leCheque(codigo(edtnumero_))); });
    });
    connect(sbconsulta, &QToolButton::clicked, this, [this] { executa([this] { sbconsultaClick(); }); });

    if (d_.conta_destino) {
        auto* ld = new QGridLayout;
        edtconta_destino_ = campoCodigo("edtconta_destino");
        auto* sbconta_destino = new QToolButton(this);
        sbconta_destino->setObjectName(QStringLiteral("sbconta_destino"));
        sbconta_destino->setText(QStringLiteral("Consulta"));
        sbconta_destino->setFocusPolicy(Qt::NoFocus);
        edtdescricao_conta_destino_ = edit_nomeado(this, "edtdescricao_conta_destino", true);
        ld->addWidget(new QLabel(QStringLiteral("Conta Destino"), this), 0, 0);
        ld->addWidget(edtconta_destino_, 1, 0);
        ld->addWidget(sbconta_destino, 1, 1);
        ld->addWidget(new QLabel(QStringLiteral("Descrição da Conta Destino"), this), 0, 2);
        ld->addWidget(edtdescricao_conta_destino_, 1, 2);
        corpo->addLayout(ld);
        connect(edtconta_destino_, &QLineEdit::editingFinished, this,
                [this] { executa([this] { mostraDestino(codigo(edtconta_destino_)); }); });
        connect(sbconta_destino, &QToolButton::clicked, this, [this] {
            executa([this] {
                const int conta = consultaConta(edtdescricao_conta_destino_->text());
                // Zero means nothing was chosen in the lookup, and the account already on screen
                // is kept.
                if (conta > 0) {
                    mostraDestino(conta);
                }
            });
        });
    }
    if (!d_.motivo.isEmpty()) {
        corpo->addWidget(new QLabel(d_.motivo, this));
        edtmotivo_ = edit_nomeado(this, "edtmotivo_devolucao_cheque");
        // The same limit of 50 is applied again to the text when saving.
        edtmotivo_->setMaxLength(50);
        ui::aplicaMaiusculas(edtmotivo_);
        corpo->addWidget(edtmotivo_);
    }
    auto* botoes = new QHBoxLayout;
    btngravar_ = botao("btngravar", QStringLiteral("Gravar"), [this] { btngravarClick(); });
    botoes->addWidget(btngravar_);
    botoes->addWidget(botao("btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }));
    botoes->addWidget(botao("btnsair", QStringLiteral("Sair"), [this] { reject(); }));
    corpo->addLayout(botoes);

    // F4 looks up, F3 registers: the cheque from its number, the account from the destination.
    defineTecla(Qt::Key_F4, [this] {
        // Both keys act according to the field that has the focus and do nothing anywhere else.
        // They work with the number field still focused because the lookup buttons never take the
        // focus.
        if (focusWidget() == edtnumero_) {
            sbconsultaClick();
        } else if (edtconta_destino_ && focusWidget() == edtconta_destino_) {
            const int conta = consultaConta(edtdescricao_conta_destino_->text());
            if (conta > 0) {
                mostraDestino(conta);
            }
        }
    });
    defineTecla(Qt::Key_F3, [this] {
        if (focusWidget() == edtnumero_) {
            // This global is shared between windows; zeroing it keeps a number left by earlier use
            // from going along to the registration window.
            numero_documento = 0;
            abre(d_.tipo == TipoCheque::Recebido ? QStringLiteral("frmmov_cheque_recebido")
                                                 : QStringLiteral("frmmov_cheque_emitido"));
        } else if (edtconta_destino_ && focusWidget() == edtconta_destino_) {
            abre(QStringLiteral("frmcad_conta"));
        }
    });
}

// Loads the cheque by the current company and number, so a number that exists only in another
// company counts as not found. On success the dataset stays open on the row, which is the one
// btngravarClick then edits.
bool JanelaChequeUnico::leCheque(int numero) {
    // Any edit still pending is dropped before closing, and the parameters are set while the
    // dataset is closed, since they take effect when it opens.
    cheque_.cancel();
    cheque_.close();
    provCheque_.param("EMPRESA") = empresa_atual;
    provCheque_.param("NUMERO") = numero;
    cheque_.open();
    return !cheque_.isEmpty();
}

// With false it never touches cheque_, so it can be called with the dataset closed, as
// btnlimparClick does. With true the number is rewritten from the row, which replaces what was
// typed by its stored form.
void JanelaChequeUnico::mostraCheque(bool achou) {
    if (!achou) {
        edtnumero_->clear();
    } else {
        edtnumero_->setText(cheque_.fieldByName("NUMERO").asString());
    }
    for (auto& [w, c] : exibidos_) {
        w->setText(achou ? texto_campo(cheque_.fieldByName(c)) : QString());
    }
}

// An account that does not exist empties the code, so a wrong code does not stay on screen looking
// accepted.
void JanelaChequeUnico::mostraDestino(int conta) {
    const ContaCheque c = le_conta_cheque(conta);
    edtconta_destino_->setText(c.existe ? QString::number(conta) : QString());
    edtdescricao_conta_destino_->setText(c.descricao);
}

void JanelaChequeUnico::sbconsultaClick() {
    // The lookup window is driven by globals: the filter and starting text go in, and the chosen
    // number comes back in codigo_retorno.
    filtro_relatorio = d_.filtro;
    texto_retorno = edtnumero_->text();
    // Zeroed first so that closing the lookup without a choice is not taken for the result of an
    // earlier one.
    codigo_retorno = 0;
    abre(d_.tipo == TipoCheque::Recebido ? QStringLiteral("frmcons_cheque_recebido")
                                         : QStringLiteral("frmcons_cheque_emitido"));
    // The filter is emptied as soon as the lookup closes, so it does not narrow the next window
    // that reads it.
    filtro_relatorio.clear();
    if (codigo_retorno > 0) {
        mostraCheque(leCheque(codigo_retorno));
    }
}

// Puts the window back to its starting state, ready for another number. It also ends every
// confirmed save, whether the cheque was written or refused.
void JanelaChequeUnico::btnlimparClick() {
    cheque_.cancel();
    cheque_.close();
    mostraCheque(false);
    if (edtconta_destino_) {
        edtconta_destino_->clear();
        edtdescricao_conta_destino_->clear();
    }
    if (edtmotivo_) {
        edtmotivo_->clear();
    }
    edtnumero_->setFocus();
}

// Never returns: it focuses the field to be corrected and unwinds with Abort. That is why the
// checks in btngravarClick need no return after calling it.
void JanelaChequeUnico::paraEm(QWidget* campo) {
    campo->setFocus();
    throw Abort();
}

// The checks run from the cheque to the account to the reason, and each failure stops at its own
// field. The dataset is put into edit only after the confirmation, so stopping earlier leaves
// nothing to undo.
void JanelaChequeUnico::btngravarClick() {
    const bool recebido = d_.tipo == TipoCheque::Recebido;
    // The row is read again instead of relying on the one on screen, which may have been loaded
    // some time ago and moved to another state since.
    if (!leCheque(codigo(edtnumero_))) {
        mostra_mensagem(recebido ? QStringLiteral("Cheque do Cliente não Informado ou Inexistente. Verifique...")
                                 : QStringLiteral("Cheque Emitido não Informado ou Inexistente. Verifique..."));
        paraEm(edtnumero_);
    }
    mostraCheque(true);
    const char* coluna_nome = recebido ? "TITULAR" : "NOME_FORNECEDOR";
    // Copied now because the refusal message given to gravaCheque may need it after the row has
    // been edited.
    const QString nome = cheque_.fieldByName(coluna_nome).asString();
    // Trimmed so that padding in the column does not defeat the exact, case-sensitive comparison
    // with the accepted states. In the window that cancels a deposit, "Depósito Pendente" passes
    // and "Depósito Liberado" is refused.
    const QString estado = cheque_.fieldByName("STATUS").asString().trimmed();
    if (!d_.exigidos.contains(estado)) {
        mostra_mensagem(mensagem_estado_cheque(d_.tipo, nome, estado, d_.verbo, d_.exigidos));
        paraEm(edtnumero_);
    }
    int destino = 0;
    QString descricao_destino;
    if (d_.conta_destino) {
        // The account is looked up again from its code, not taken from the description shown. It
        // must exist and satisfy em_maos(); the description read here is the one quoted in the
        // question. Without a destination field, destino stays 0 and the declarations concerned
        // ignore it.
        destino = codigo(edtconta_destino_);
        const ContaCheque c = le_conta_cheque(destino);
        if (!c.existe) {
            mostra_mensagem(QStringLiteral("Conta Destino do Cheque do Cliente não Informado ou Inexistente. Verifique..."));
            paraEm(edtconta_destino_);
        }
        if (!c.em_maos()) {
            mostra_mensagem(mensagem_conta_nao_caixa(c.descricao));
            paraEm(edtconta_destino_);
        }
        descricao_destino = c.descricao;
    }
    // Trimming comes before the check, so a reason made only of spaces counts as empty, and before
    // the cut, so spaces do not use up the 50 characters.
    const QString motivo = edtmotivo_ ? edtmotivo_->text().trimmed().toUpper().left(50) : QString();
    if (edtmotivo_ && verifica_campo_nao_informado(motivo, d_.motivo)) {
        paraEm(edtmotivo_);
    }
    // Answering no keeps everything on screen, with nothing edited, so the user can change a field
    // and save again.
    if (!mostra_confirmacao(d_.pergunta(cheque_, descricao_destino))) {
        return;
    }
    // Captured by value below, so the correction does not depend on where the dataset stands when
    // gravaCheque calls it.
    const int numero = cheque_.fieldByName("NUMERO").asInteger();
    cheque_.edit();
    d_.escreve(cheque_, destino, motivo);
    // Stays empty for the windows that do not touch receipts. It is passed to gravaCheque and not
    // run here, because the giving back has to read the paid amounts before the instalments are
    // put at zero.
    std::function<void()> correcao;
    if (d_.correcao == CorrecaoComprovante::Devolucao) {
        correcao = [numero] { corrige_comprovantes_devolucao(numero); };
    } else if (d_.correcao == CorrecaoComprovante::Estorno) {
        correcao = [numero] { restaura_comprovantes_estorno(numero); };
    }
    // The shared list is set aside and emptied so that it holds only what this save registers.
    // Otherwise entries pending from other work would be written along with it.
    const std::vector<RegistroHash> hash_antes = registros_hash;
    registros_hash.clear();
    bool gravou = false;
    try {
        // The function words a refusal from the state it is handed, in the same terms as the check
        // above, so the user reads the same message whichever of the two stops the cheque.
        gravou = gravaCheque(
            cheque_, d_.exigidos,
            [this, nome](const QString& agora, const QString&) {
                return mensagem_estado_cheque(d_.tipo, nome, agora, d_.verbo, d_.exigidos);
            },
            correcao);
    } catch (const Abort&) {
        // Told already; the window is emptied all the same.
    }
    // After an Abort gravou is still false, so hashes gathered by a save that did not finish are
    // not written.
    if (gravou && !registros_hash.empty()) {
        grava_hash_registros(dm->Firebird);
    }
    // The earlier entries return after a success, a refusal or an Abort alike, in place of those
    // of this save.
    registros_hash = hash_antes;
    btnlimparClick();
}

// ---- the members ----

namespace {

// These are the texts stored in STATUS, used both to check and to write. One window's result is
// another's requirement: undoing a release writes "Depósito Pendente", which the cancelling window
// then accepts. A changed letter here would break that chain and leave existing rows unmatched.
const QString kEstadoPendente = QStringLiteral("Pendente");
const QString kDepositoPendente = QStringLiteral("Depósito Pendente");
const QString kDepositoLiberado = QStringLiteral("Depósito Liberado");
const QString kSemFundo = QStringLiteral("Cheque s/ Fundo");
const QString kRepassado = QStringLiteral("Repassado");
const QString kDevolvido = QStringLiteral("Devolvido");

// Used in the questions, which are put before the row is edited, so it gives the account the
// cheque is in at that moment.
QString conta_do_cheque(db::ClientDataSet& c) {
    return c.fieldByName("DESCRICAO_CONTA").asString();
}

}  // namespace

// Entries are filled by position. After the verb come whether a destination account is asked, the
// caption of the reason (empty for no reason) and whether the supplier is shown. The upper-case
// text only filters the lookup; the states in braces are what btngravarClick enforces, so the two
// have to be changed together.
std::vector<DeclaracaoChequeUnico> declaracoes_cheque_unico() {
    const QString grupoDepositado = QStringLiteral(" Informações do Cheque Depositado ");
    const QString grupoRepassado = QStringLiteral(" Informações do Cheque Repassado ");
    const QString grupoCliente = QStringLiteral(" Informações do Cheque do Cliente ");
    const QString motivoSemFundo = QStringLiteral("Motivo da Devolução do Cheque s/ Fundo");
    std::vector<DeclaracaoChequeUnico> v;
    // Takes the cheque out of the deposit: it becomes pending again in the account chosen by the
    // user, and the deposit date is cleared.
    v.push_back({QStringLiteral("frmmov_cheque_recebido_deposito_cancelamento"),
                 QStringLiteral("Cancelamento dos Cheques Depositados (Somente Cheques com Depósito Pendente)"),
                 TipoCheque::Recebido, grupoDepositado, QStringLiteral("DEPOSITO PENDENTE"), {kDepositoPendente},
                 QStringLiteral("Cancelar"), true, {}, false,
                 [](db::ClientDataSet& c, const QString&) {
                     return QStringLiteral("Desejas Realmente Cancelar o Depósito do Cheque na Conta ") + conta_do_cheque(c) +
                            QStringLiteral(" ?");
                 },
                 [](db::ClientDataSet& c, int destino, const QString&) {
                     c.fieldByName("STATUS") = kEstadoPendente;
                     c.fieldByName("CONTA") = destino;
                     c.fieldByName("DATA_CHEQUE_DEPOSITADO").clear();
                 }});
    // Goes back a single step, from released to pending deposit. Only the release date is cleared;
    // the account and the deposit date stay, since the cheque is still deposited.
    v.push_back({QStringLiteral("frmmov_cheque_recebido_deposito_estorno"),
                 QStringLiteral("Estorno dos Cheques Depositados (Somente Cheques com Depósito Liberado)"),
                 TipoCheque::Recebido, grupoDepositado, QStringLiteral("DEPOSITO LIBERADO"), {kDepositoLiberado},
                 QStringLiteral("Estornar"), false, {}, false,
                 [](db::ClientDataSet& c, const QString&) {
                     return QStringLiteral("Desejas Realmente Estornar o Depósito do Cheque na Conta ") + conta_do_cheque(c) +
                            QStringLiteral(" ?");
                 },
                 [](db::ClientDataSet& c, int, const QString&) {
                     c.fieldByName("STATUS") = kDepositoPendente;
                     c.fieldByName("DATA_DEPOSITO_LIBERADO").clear();
                 }});
    // The question quotes the destination's description, not the cheque's present account, because
    // that is where the bounced cheque will be placed.
    v.push_back({QStringLiteral("frmmov_cheque_recebido_deposito_devolucao"),
                 QStringLiteral("Devolução dos Cheques Depositados (Cheque s/ Fundo)"), TipoCheque::Recebido,
                 grupoDepositado, QStringLiteral("DEPOSITO PENDENTE"), {kDepositoPendente}, QStringLiteral("Devolver"), true,
                 motivoSemFundo, false,
                 [](db::ClientDataSet&, const QString& destino) {
                     return QStringLiteral("Fazendo a Devolução do Cheque Depositado, o Sistema irá Estornar os Títulos do "
                                           "Cliente\ne Lançar na Conta ") +
                            destino + QStringLiteral(" como Cheque s/ Fundo.\n\nDesejas Realmente Fazer a Devolução do Cheque ?");
                 },
                 [](db::ClientDataSet& c, int destino, const QString& motivo) {
                     c.fieldByName("STATUS") = kSemFundo;
                     c.fieldByName("CONTA") = destino;
                     c.fieldByName("MOTIVO_DEVOLUCAO_CHEQUE") = motivo;
                 }});
    // Needs no destination, as the cheque stays in the account it already has. The question reads
    // the supplier's name from the row, and only afterwards does the write clear the supplier.
    v.push_back({QStringLiteral("frmmov_cheque_recebido_estorno_cheque_repassado"),
                 QStringLiteral("Estorno dos Cheques Repassados ao Fornecedor"), TipoCheque::Recebido, grupoRepassado,
                 QStringLiteral("REPASSADO"), {kRepassado}, QStringLiteral("Estornar"), false, {}, true,
                 [](db::ClientDataSet& c, const QString&) {
                     return QStringLiteral("Estornando o Cheque do Cliente Repassado ao Fornecedor ") +
                            c.fieldByName("NOME_FORNECEDOR").asString() +
                            QStringLiteral("\no sistema irá Estornar os Títulos do Fornecedor e Lançar na Conta ") +
                            conta_do_cheque(c) +
                            QStringLiteral(" como Cheque Pendente.\n\nDesejas Realmente Fazer o Estorno do Cheque Repassado ?");
                 },
                 [](db::ClientDataSet& c, int, const QString&) {
                     c.fieldByName("STATUS") = kEstadoPendente;
                     c.fieldByName("DATA_CHEQUE_REPASSADO").clear();
                     c.fieldByName("FORNECEDOR").clear();
                 }});
    // Clears the passing on to the supplier like the entry before, but ends as bounced and records
    // the reason.
    v.push_back({QStringLiteral("frmmov_cheque_recebido_devolucao_cheque_repassado"),
                 QStringLiteral("Devolução dos Cheques Repassados ao Fornecedor (Cheque s/ Fundo)"), TipoCheque::Recebido,
                 grupoRepassado, QStringLiteral("REPASSADO"), {kRepassado}, QStringLiteral("Estornar"), false,
                 motivoSemFundo, true,
                 [](db::ClientDataSet& c, const QString&) {
                     return QStringLiteral("Fazendo a Devolução do Cheque Repassado, o Sistema irá Estornar os Títulos do "
                                           "Cliente e Fornecedor\ne Lançar na Conta ") +
                            conta_do_cheque(c) +
                            QStringLiteral(" como Cheque s/ Fundo.\n\nDesejas Realmente Fazer a Devolução do Cheque ?");
                 },
                 [](db::ClientDataSet& c, int, const QString& motivo) {
                     c.fieldByName("STATUS") = kSemFundo;
                     c.fieldByName("DATA_CHEQUE_REPASSADO").clear();
                     c.fieldByName("FORNECEDOR").clear();
                     c.fieldByName("MOTIVO_DEVOLUCAO_CHEQUE") = motivo;
                 }});
    // The one entry that accepts two states. The question depends on which it finds: for a bounced
    // cheque it does not announce the reversal of the client's titles, for a pending one it does.
    v.push_back({QStringLiteral("frmmov_cheque_recebido_devolucao_cliente"), QStringLiteral("Devolução dos Cheques ao Cliente"),
                 TipoCheque::Recebido, grupoCliente, QStringLiteral("PENDENTE E CHEQUE S/ FUNDO"), {kEstadoPendente, kSemFundo},
                 QStringLiteral("Devolver"), false, QStringLiteral("Motivo da Devolução do Cheque ao Cliente"), false,
                 [](db::ClientDataSet& c, const QString&) {
                     return c.fieldByName("STATUS").asString().trimmed() == kSemFundo
                                ? QStringLiteral("Desejas Realmente Fazer a Devolução do Cheque s/ Fundo ao Cliente ?")
                                : QStringLiteral("Fazendo a Devolução do Cheque ao Cliente, o Sistema irá Estornar os "
                                                 "Títulos do Cliente\n\nDesejas Realmente Fazer a Devolução do Cheque ao "
                                                 "Cliente ?");
                 },
                 [](db::ClientDataSet& c, int, const QString& motivo) {
                     c.fieldByName("STATUS") = kDevolvido;
                     // The date is the current one from relogio(); the user is not asked for it.
                     c.fieldByName("DATA_CHEQUE_DEVOLVIDO") = relogio().date();
                     c.fieldByName("MOTIVO_DEVOLUCAO_CHEQUE") = motivo;
                 },
                 CorrecaoComprovante::Devolucao});
    // The cheque ends as pending whichever of the two states it was given back from. Its
    // correction relies on the rows kept by the giving back, so the two corrections have to stay a
    // matching pair.
    v.push_back({QStringLiteral("frmmov_cheque_recebido_estorno_devolucao_cliente"),
                 QStringLiteral("Estorno dos Cheques Devolvidos ao Cliente"), TipoCheque::Recebido, grupoCliente,
                 QStringLiteral("DEVOLVIDO"), {kDevolvido}, QStringLiteral("Estornar"), false, {}, false,
                 [](db::ClientDataSet& c, const QString&) {
                     return QStringLiteral("Estornando o Cheque Devolvido ao Cliente, o Sistema irá Lançar na Conta ") +
                            conta_do_cheque(c) +
                            QStringLiteral(" como Cheque Pendente.\n\nDesejas Realmente Fazer o Estorno do Cheque "
                                           "Devolvido ao Cliente ?");
                 },
                 [](db::ClientDataSet& c, int, const QString&) {
                     c.fieldByName("STATUS") = kEstadoPendente;
                     c.fieldByName("DATA_CHEQUE_DEVOLVIDO").clear();
                     c.fieldByName("MOTIVO_DEVOLUCAO_CHEQUE").clear();
                 },
                 CorrecaoComprovante::Estorno});
    v.push_back({QStringLiteral("frmmov_cheque_emitido_estorno_baixa"),
                 QStringLiteral("Estorno da Baixa dos Cheques Emitidos na Conta Bancária"), TipoCheque::Emitido,
                 QStringLiteral(" Informações do Cheque Emitido "), QStringLiteral("BAIXADO"), {QStringLiteral("Baixado")},
                 QStringLiteral("Estornar"), false, {}, false,
                 [](db::ClientDataSet& c, const QString&) {
                     return QStringLiteral("Desejas Realmente Estornar a Baixa do Cheque Emitido na Conta ") +
                            conta_do_cheque(c) + QStringLiteral(" ?");
                 },
                 // The clearing date stays: the reversal's line is dated with it.
                 [](db::ClientDataSet& c, int, const QString&) { c.fieldByName("STATUS") = kEstadoPendente; }});
    return v;
}

void registra_telas_cheque_unico() {
    for (const DeclaracaoChequeUnico& d : declaracoes_cheque_unico()) {
        // The declaration is captured by value because the list is a temporary that is gone when
        // the loop ends, while the screen may be opened much later. Each opening builds its window
        // from a fresh copy.
        registerScreen(d.tela, d.titulo, [d](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<JanelaChequeUnico>(pai, d);
        });
    }
}

}  // namespace zx::bancario
