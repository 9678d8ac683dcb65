/*
 * Collects a single cheque in separate edit fields, with check digits of their own, and delivers
 * it as a one-row dataset. eventFilter drives the typing: it blocks characters a field does not
 * accept and, when the focus leaves the bank, date or days field, fills in its counterpart.
 * gravar() parses and checks the fields again from their text, stopping at the first refusal by
 * throwing Abort, and touches the dataset only after those checks. On clearing, the form shows the
 * cheque the payment already has, if there is one, or else starts with the full document amount.
 */
#include "pos/umov_cupom_fiscal_forma_pagamento_cheque_tef.h"

#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "finance/receivables/condicao_pagamento_comum.h"
#include "finance/receivables/rotinas_receber.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "pos/dialogos/campo_vendedor_frente_caixa.h"
#include "pos/dialogos/empresa_frente_caixa.h"
#include "pos/dialogos/servidor_frente_caixa.h"
#include "pos/dialogos/titular_cheque_frente_caixa.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zx {
namespace cheque_tef {

using Tipo = db::ColumnInfo::Type;

// Shared by the digit-only fields and, with two more characters, by the CNPJ/CPF field.
const QString kDigitos = QStringLiteral("0123456789");

// Holds the one cheque delivered. The holder's fields are defined here too because
// titular->preenche writes into the same row. Check digits have Integer columns apart from the
// branch, account and cheque numbers, and stay null when the digit is a letter. All columns must
// be defined before createDataSet().
std::unique_ptr<db::ClientDataSet> cria_cheque_tef() {
    auto ds = std::make_unique<db::ClientDataSet>();
    TitularChequeFrenteCaixa::define_campos(*ds);
    campo_lista_memoria(*ds, "BANCO", Tipo::Integer);
    campo_lista_memoria(*ds, "NOME_BANCO", Tipo::String, 50);
    campo_lista_memoria(*ds, "AGENCIA", Tipo::String, 20);
    campo_lista_memoria(*ds, "AGENCIA_DIGITO_VERIFICADOR", Tipo::Integer);
    campo_lista_memoria(*ds, "NUMERO_CONTA", Tipo::String, 20);
    campo_lista_memoria(*ds, "NUMERO_CONTA_DIGITO_VERIFICADOR", Tipo::Integer);
    campo_lista_memoria(*ds, "NUMERO_CHEQUE", Tipo::Integer);
    campo_lista_memoria(*ds, "CHEQUE_DIGITO_VERIFICADOR", Tipo::Integer);
    campo_lista_memoria(*ds, "VENCIMENTO", Tipo::Date);
    campo_lista_memoria(*ds, "DIAS", Tipo::Integer);
    campo_lista_memoria(*ds, "VALOR", Tipo::Float);
    campo_lista_memoria(*ds, "TITULAR", Tipo::String, 80);
    campo_lista_memoria(*ds, "OBSERVACAO", Tipo::String, 80);
    ds->createDataSet();
    return ds;
}

// A check digit as stored: a number, or nothing for a letter (a bank's "X").
db::Value digito_verificador(const QLineEdit* campo) {
    // "7" is stored as 7; "X" and an empty field both give null, so the two cannot be told apart
    // afterwards.
    bool numero = false;
    const int d = campo->text().trimmed().toInt(&numero);
    return numero ? db::Value(d) : db::Value();
}

// A column of the payment's cheque row, as text (empty when the rows lack it).
QString texto_cheque(db::ClientDataSet& ds, const char* coluna) {
    const db::Field* f = ds.findField(coluna);
    return f ? f->asString().trimmed() : QString();
}

}  // namespace cheque_tef

using namespace cheque_tef;

Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef::Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef(
    TrocaPagamento troca, QWidget* pai)
    : DialogoChequeFrenteCaixa(QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_cheque_tef"),
                               std::move(troca), pai),
      cheque_(cria_cheque_tef()) {
    // A length of 0 leaves the field without a limit of its own. The dialog is the parent and so
    // deletes the fields.
    const auto edit = [this](const char* nome, int tamanho) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        if (tamanho > 0) {
            e->setMaxLength(tamanho);
        }
        return e;
    };
    // The lengths for bank, branch, account and cheque (4, 4, 9 and 6) equal the minimum sizes
    // gravar() asks for with "TEF Dedicado"; there the fields must be completely filled. Changing
    // one side requires changing the other.
    edtbanco = edit("edtbanco", 4);
    edtnome_banco = edit("edtnome_banco", 0);
    // The name only mirrors the bank code, so it takes no typing and is left out of the tab order.
    edtnome_banco->setReadOnly(true);
    edtnome_banco->setFocusPolicy(Qt::NoFocus);
    edtagencia = edit("edtagencia", 4);
    edtagencia_digito = edit("edtagencia_digito", 1);
    edtconta = edit("edtconta", 9);
    edtconta_digito = edit("edtconta_digito", 1);
    edtcheque = edit("edtcheque", 6);
    edtcheque_digito = edit("edtcheque_digito", 1);
    edtvencimento = edit("edtvencimento", 0);
    // With a mask the slashes stay in text() even when nothing is typed, so an empty date cannot
    // be recognised by isEmpty(); the text is read through leData instead.
    edtvencimento->setInputMask(QStringLiteral("00/00/0000;_"));
    edtdias = edit("edtdias", 0);
    edtvalor = edit("edtvalor", 0);
    campo_valor(edtvalor);
    edttitular = edit("edttitular", 80);
    // A change of holder overwrites the name on the cheque, which can then be edited on its own.
    titular->aoMudarTitular = [this](const QString& nome) { edttitular->setText(nome); };

    // Only fields listed in aceitos_ have their keys filtered. Branch and account are not among
    // them, so letters can be typed there and gravar() puts them in capitals.
    for (QLineEdit* e : {titular->edtcliente, titular->edtcidade, vendedor->edtvendedor, edtbanco,
                         edtcheque, edtdias}) {
        aceitos_[e] = kDigitos;
    }
    aceitos_[titular->edtcnpj_cpf] = kDigitos + QStringLiteral("-.");

    auto* g = new QGridLayout;
    const std::pair<QString, std::vector<QWidget*>> linhas[] = {
        {QStringLiteral("Banco"), {edtbanco, edtnome_banco}},
        {QStringLiteral("Agência"), {edtagencia, edtagencia_digito}},
        {QStringLiteral("Nº Conta"), {edtconta, edtconta_digito}},
        {QStringLiteral("Nº Cheque"), {edtcheque, edtcheque_digito}},
        {QStringLiteral("Vencimento"), {edtvencimento}},
        {QStringLiteral("Dias"), {edtdias}},
        {QStringLiteral("Valor"), {edtvalor}},
        {QStringLiteral("Nome do Títular"), {edttitular}},
    };
    int n = 0;
    // The label takes column 0 and the fields follow from column 1, so a check digit lands in
    // column 2 next to its number.
    for (const auto& [rotulo, campos] : linhas) {
        g->addWidget(new QLabel(rotulo, this), n, 0);
        int c = 1;
        for (QWidget* w : campos) {
            g->addWidget(w, n, c++);
        }
        ++n;
    }
    auto* cheque = new QVBoxLayout;
    cheque->addLayout(g);
    monta(cheque);
}

bool Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto it = aceitos_.find(alvo);
        if (it != aceitos_.end()) {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            const QString texto = tecla->text();
            // Editing and navigation keys have to pass although some carry text: Backspace, for
            // example, yields a control character that is in no accepted set and would otherwise
            // be swallowed.
            const bool edicao = texto.isEmpty() ||
                                (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
                                tecla->key() == Qt::Key_Backspace ||
                                tecla->key() == Qt::Key_Delete || tecla->key() == Qt::Key_Tab ||
                                tecla->key() == Qt::Key_Backtab || tecla->key() == Qt::Key_Return ||
                                tecla->key() == Qt::Key_Enter || tecla->key() == Qt::Key_Escape;
            // In a digit field "7" passes and "a" is refused. Returning true keeps the key from
            // reaching the field.
            if (!edicao && !(texto.size() == 1 && it->second.contains(texto.at(0)))) {
                if (aviso_tecla_recusada) {
                    aviso_tecla_recusada();
                }
                return true;
            }
        }
    } else if (evento->type() == QEvent::FocusOut && troca_de_controle_frente_caixa(evento)) {
        // The handlers fill the counterpart field and then fall through to the base class, which
        // still has to see the FocusOut.
        if (alvo == edtbanco) {
            executa([this] { edtbancoExit(); });
        } else if (alvo == edtvencimento) {
            executa([this] { edtvencimentoExit(); });
        } else if (alvo == edtdias) {
            executa([this] { edtdiasExit(); });
        }
    }
    return DialogoChequeFrenteCaixa::eventFilter(alvo, evento);
}

// Same reading as in gravar(): an empty text becomes "0", which is no bank. A code without a
// registered name is erased along with the name, so the field never keeps an unknown code after it
// is left.
void Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef::edtbancoExit() {
    const int banco = (QStringLiteral("0") + edtbanco->text().trimmed()).toInt();
    const QString nome = banco > 0 ? nome_banco(banco) : QString();
    if (nome.isEmpty()) {
        edtbanco->clear();
    }
    edtnome_banco->setText(nome);
}

// Days run from the issue date: issued on 10/03 and due on 25/03 gives 15. An unreadable date
// empties the days. A date before the issue gives a negative count here and is refused only in
// gravar().
void Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef::edtvencimentoExit() {
    const std::optional<QDate> d = ui::leData(edtvencimento->text());
    edtdias->setText(d ? QString::number(emissao().daysTo(*d)) : QString());
}

// The reverse of edtvencimentoExit: 30 days from 10/03 gives 09/04. setText moves no focus, so the
// two handlers do not set each other off.
void Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef::edtdiasExit() {
    bool numero = false;
    const int dias = edtdias->text().trimmed().toInt(&numero);
    if (numero) {
        edtvencimento->setText(emissao().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")));
    } else {
        edtvencimento->clear();
    }
}

QWidget* Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef::apos_cliente() {
    return edtbanco;
}

// Applies only while the bank field has the focus. F3 opens the bank registration; any other key
// passed in opens the lookup.
bool Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef::tecla_propria(int tecla) {
    if (focusWidget() != edtbanco) {
        return false;
    }
    if (tecla == Qt::Key_F3) {
        cadastra_banco();
        return true;
    }
    const int codigo = consulta_banco(edtnome_banco->text());
    if (codigo != 0) {
        // Setting the text does not fire the field's exit, so edtbancoExit is called by hand to
        // show the name.
        edtbanco->setText(QString::number(codigo));
        edtbancoExit();
    }
    return true;
}

void Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef::limpa_cheques() {
    // Dereferenced without a test, so the payment exchange must carry a cheque dataset, even if
    // inactive or empty.
    db::ClientDataSet& anterior = *troca_.cds_cheques_pagamento;
    if (anterior.active() && !anterior.isEmpty()) {
        // The cheque handed back before; the check digits keep what they show.
        edtbanco->setText(texto_cheque(anterior, "BANCO"));
        edtnome_banco->setText(texto_cheque(anterior, "NOME_BANCO"));
        edtagencia->setText(texto_cheque(anterior, "AGENCIA"));
        edtconta->setText(texto_cheque(anterior, "NUMERO_CONTA"));
        edtcheque->setText(texto_cheque(anterior, "NUMERO_CHEQUE"));
        const db::Field* vencimento = anterior.findField("VENCIMENTO");
        edtvencimento->setText(vencimento && !vencimento->isNull()
                                   ? vencimento->asDate().toString(QStringLiteral("dd/MM/yyyy"))
                                   : QString());
        edtdias->setText(texto_cheque(anterior, "DIAS"));
        const db::Field* valor = anterior.findField("VALOR");
        edtvalor->setText(valor ? mostra_valor(valor->asFloat()) : QString());
        edttitular->setText(texto_cheque(anterior, "TITULAR"));
        return;
    }
    // The holder's name is not cleared here; it follows the holder through aoMudarTitular.
    for (QLineEdit* e : {edtbanco, edtnome_banco, edtagencia, edtagencia_digito, edtconta,
                         edtconta_digito, edtcheque, edtcheque_digito, edtvencimento, edtdias}) {
        e->clear();
    }
    // Starts with the whole document amount, since this form takes a single cheque.
    edtvalor->setText(mostra_valor(troca_.valor_total_documento));
}

// Does not return: the final throw ends the caller whatever mostra_mensagem does. gravar() relies
// on this when it goes on to use values that were just tested.
void Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef::recusa(const QString& mensagem,
                                                             QWidget* foco) {
    foco->setFocus();
    mostra_mensagem(mensagem, true);
    throw Abort();
}

// Stops with Abort when the field is empty, after moving the focus to it.
void Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef::exige(QLineEdit* campo,
                                                            const QString& legenda) {
    if (verifica_campo_nao_informado(campo->text(), legenda)) {
        campo->setFocus();
        throw Abort();
    }
}

// Checks run one after another and the first failure ends the save, so each step may count on
// those before it. The row is built only after the last field check.
void Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef::gravar() {
    confere_titular_vendedor();
    exige(titular->edtcnpj_cpf, QStringLiteral("Cnpj / Cpf do Cliente"));
    const bool dedicado = texto_empresa_frente_caixa("TIPO_TEF") == QLatin1String("TEF Dedicado");
    const int banco = (QStringLiteral("0") + edtbanco->text().trimmed()).toInt();
    const QString nome = banco > 0 ? nome_banco(banco) : QString();
    if (nome.isEmpty()) {
        recusa(QStringLiteral("Banco não Informado. Verifique..."), edtbanco);
    }
    // The size is that of the typed text, not of the number: "341" finds its bank but is refused
    // with "TEF Dedicado", where "0341" is accepted.
    if (dedicado && edtbanco->text().trimmed().size() < 4) {
        recusa(QStringLiteral("Digito do Banco Inválido. Verifique..."), edtbanco);
    }
    exige(edtagencia, QStringLiteral("Agência"));
    if (dedicado && edtagencia->text().trimmed().size() < 4) {
        recusa(QStringLiteral("Digito da Agência Bancária Inválido. Verifique..."), edtagencia);
    }
    exige(edtconta, QStringLiteral("Nº da Conta Bancária"));
    if (dedicado && edtconta->text().trimmed().size() < 9) {
        recusa(QStringLiteral("Digito do Nº da Conta Bancária Inválido. Verifique..."), edtconta);
    }
    exige(edtcheque, QStringLiteral("Nº Cheque"));
    if (dedicado && edtcheque->text().trimmed().size() < 6) {
        recusa(QStringLiteral("Digito do Nº do Cheque Inválido. Verifique..."), edtcheque);
    }
    const std::optional<QDate> vencimento = ui::leData(edtvencimento->text());
    if (!vencimento) {
        recusa(
            QStringLiteral("Data do Vencimento do Cheque não Informado ou Inválido. Verifique..."),
            edtvencimento);
    }
    // Dereferencing is valid because recusa above has thrown for a missing date. A cheque due on
    // the issue date itself is accepted.
    if (*vencimento < emissao()) {
        recusa(QStringLiteral(
                   "Data do Vencimento não pode ser Menor que a Data da Emissão. Verifique..."),
               edtvencimento);
    }
    // The leading zero makes an empty field read as 0, which the test below refuses like any
    // amount that is not positive.
    const std::optional<double> lido =
        ui::leNumero(QStringLiteral("0") + edtvalor->text().trimmed());
    const double valor = lido ? arredonda_valor(*lido) : 0.0;
    if (!(valor > 0)) {
        recusa(QStringLiteral("Valor do Cheque Inválido. Verifique..."), edtvalor);
    }
    exige(edttitular, QStringLiteral("Títular do Cheque"));
    // Trimmed and in capitals once, so the search for a cheque already received uses the same text
    // that is stored in the row.
    const QString agencia = edtagencia->text().trimmed().toUpper();
    const QString conta = edtconta->text().trimmed().toUpper();
    const int numero = edtcheque->text().trimmed().toInt();
    if (frente_caixa_on_line() &&
        financeiro::cheque_recebido_cadastrado(banco, agencia, conta, numero)) {
        recusa(mensagem_cheque_repetido(banco, nome, edtagencia->text(), edtconta->text(),
                                        edtcheque->text()),
               edtbanco);
    }
    confere_saldo(valor, edtvalor);

    db::ClientDataSet& ds = *cheque_;
    // Emptied before the append, so there is just one row even when an earlier save got this far
    // and was then stopped.
    ui::FonteDados::esvazia(ds);
    ds.append();
    titular->preenche(ds);
    ds.fieldByName("BANCO") = db::Value(banco);
    ds.fieldByName("NOME_BANCO") = db::Value(nome);
    ds.fieldByName("AGENCIA") = db::Value(agencia);
    ds.fieldByName("AGENCIA_DIGITO_VERIFICADOR") = digito_verificador(edtagencia_digito);
    ds.fieldByName("NUMERO_CONTA") = db::Value(conta);
    ds.fieldByName("NUMERO_CONTA_DIGITO_VERIFICADOR") = digito_verificador(edtconta_digito);
    ds.fieldByName("NUMERO_CHEQUE") = db::Value(numero);
    ds.fieldByName("CHEQUE_DIGITO_VERIFICADOR") = digito_verificador(edtcheque_digito);
    ds.fieldByName("VENCIMENTO") = db::Value(*vencimento);
    // Counted again from the date rather than read from edtdias, so the stored days agree with the
    // stored due date.
    ds.fieldByName("DIAS") = db::Value(static_cast<int>(emissao().daysTo(*vencimento)));
    ds.fieldByName("VALOR") = db::Value(valor);
    ds.fieldByName("TITULAR") = db::Value(edttitular->text().trimmed().toUpper());
    ds.post();
    devolve_titular(valor);
    confere_situacao_financeira(valor, true);
    // Delivered last: if one of the two calls above throws, the payment does not receive the row.
    entrega(cheque_);
}

}  // namespace zx
