/*
 * Two dialogs that gather the cheques used to pay supplier titles, one for cheques received from
 * customers and one for cheques the company issues. Each constructor declares the fields of the
 * in-memory `cheques_`, lays out the grid, then hangs setters on the typed cells so that a lookup
 * fills the rest of the row. The base class calls back for the row check (`confere`), the test for
 * a row without a record (`semCadastro`), the F3/F4 keys and the final delivery. The classes
 * themselves only read the database; the rows leave through shared datasets. Login-state globals
 * carry the company and supplier in, and pass values to and from the lookup screens.
 */
#include "finance/payables/umov_contas_pagar_baixa_titulo_cheque.h"

#include "finance/receivables/dialogo_cheques_baixa.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/umov_contas_receber_baixa_titulo_com_dinheiro.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

namespace zx::pagar {
namespace cheques_pagar_dialogo {

using Tipo = db::ColumnInfo::Type;

// The supplier of the desk's grid: the default payee, quoted in the messages.
QString nome_fornecedor() {
    // An unknown supplier code gives an empty string and no error, so the messages then simply
    // carry no name.
    db::Statement s(dm->Firebird, "SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :C");
    s.param("C") = fornecedor_selecionado;
    s.execute();
    return s.next() ? s.field(0).asString() : QString();
}

// The aggregate is filled by position, so this order must follow the members of
// ConfiguracaoDialogoCheques; `tela` goes in twice. Only the screen name, the title and the
// starting field differ between the two dialogs.
ConfiguracaoDialogoCheques configuracao(const char* tela, const QString& titulo, const char* inicial) {
    return {tela, titulo, tela, "frmmov_contas_pagar", "dbcheques", "edttotal_pagar",
            QStringLiteral("Total à Pagar ==>"), inicial};
}

// F4 and F3 act on the first column only.
bool primeira_coluna(QTableView* grade) {
    // Without a current cell Qt gives an invalid index whose column is -1, so the keys are not
    // taken in that case either.
    return grade->currentIndex().column() == 0;
}

// Customers' cheques in hand, found by bank, agency, account and number.
class Tfrmmov_contas_pagar_baixa_titulo_com_cheque_recebido : public DialogoChequesBaixa {
public:
    // The fields are declared first because the grid columns and the setters below refer to them
    // by name. Columns marked `true` are those the user does not type: the bank name comes from
    // the bank code, and due date, value and holder come from the cheque found.
    explicit Tfrmmov_contas_pagar_baixa_titulo_com_cheque_recebido(QWidget* pai)
        : DialogoChequesBaixa(pai, configuracao("frmmov_contas_pagar_baixa_titulo_com_cheque_recebido",
                                                QStringLiteral("Baixa dos Títulos com Cheques do Cliente"), "BANCO")) {
        db::ClientDataSet& c = *cheques_;
        campo_lista_memoria(c, "SEQ", Tipo::Integer);
        campo_lista_memoria(c, "NUMERO", Tipo::Integer);
        campo_lista_memoria(c, "BANCO", Tipo::Integer);
        campo_lista_memoria(c, "NOME_BANCO", Tipo::String, 50);
        campo_lista_memoria(c, "AGENCIA", Tipo::String, 20);
        campo_lista_memoria(c, "NUMERO_CONTA", Tipo::String, 20);
        campo_lista_memoria(c, "NUMERO_CHEQUE", Tipo::Integer);
        campo_lista_memoria(c, "VENCIMENTO", Tipo::Date);
        campo_lista_memoria(c, "VALOR", Tipo::Float);
        campo_lista_memoria(c, "TITULAR", Tipo::String, 80);
        monta({{"BANCO", QStringLiteral("Banco")},
               {"NOME_BANCO", QStringLiteral("Nome do Banco"), {}, true},
               {"AGENCIA", QStringLiteral("Agência")},
               {"NUMERO_CONTA", QStringLiteral("Nº Conta")},
               {"NUMERO_CHEQUE", QStringLiteral("Nº Cheque")},
               {"VENCIMENTO", QStringLiteral("Vencto"), {}, true},
               {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00"), true},
               {"TITULAR", QStringLiteral("Nome do Títular do Cheque"), {}, true}});
        // Column numbers follow the order given to `monta`: 1 is NOME_BANCO, so a move to it ends
        // on 2, AGENCIA. Adding or moving a column means changing these numbers too.
        itens_->saltoColuna = [](int col) { return col == 1 ? 2 : col; };
        itens_->confirmaExclusao = [] {
            return mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir o Registro ?"));
        };
        // The leading "0" turns blank text into 0 and leaves digits alone: "12" becomes "012" and
        // gives 12, while letters fail to convert and give 0. A code with no bank name empties
        // both cells. `preenche` runs in either case, so the details of a cheque found under the
        // former bank do not stay in the row.
        c.fieldByName("BANCO").onSetText = [this](db::Field& f, const QString& t) {
            f = (QStringLiteral("0") + t.trimmed()).toInt();
            const QString nome = texto("SELECT NOME FROM CAD_BANCO WHERE CADASTRO = :C", f.asInteger());
            if (nome.isEmpty()) {
                f.clear();
                cheques_->fieldByName("NOME_BANCO").clear();
            } else {
                cheques_->fieldByName("NOME_BANCO") = nome;
            }
            preenche(*cheques_);
        };
        // The search compares agency and account for equality, so both are put in upper case
        // before it runs.
        for (const char* nome : {"AGENCIA", "NUMERO_CONTA"}) {
            c.fieldByName(nome).onSetText = [this](db::Field& f, const QString& t) {
                f = t.toUpper();
                preenche(*cheques_);
            };
        }
        // Each of the four key cells repeats the search after a change, so they may be typed in
        // any order; the row fills once all four match a cheque.
        c.fieldByName("NUMERO_CHEQUE").onSetText = [this](db::Field& f, const QString& t) {
            f = (QStringLiteral("0") + t.trimmed()).toInt();
            preenche(*cheques_);
        };
    }

private:
    // `numero` is the NUMERO column of the cheque's record, not the NUMERO_CHEQUE that the user
    // types. `status` is never copied to the row; `confere` reads it from a fresh lookup.
    struct Cheque {
        int numero = 0;
        QDate vencimento;
        double valor = 0;
        QString titular, status;
    };

    // The search is confined to the current company and needs all four parts of the key; no match
    // gives nullopt. The `numero` parameter is compared with NUMERO_CHEQUE, whereas the `numero`
    // in the result comes from NUMERO.
    static std::optional<Cheque> busca(int banco, const QString& agencia, const QString& conta, int numero) {
        db::Statement s(dm->Firebird,
                        "SELECT FIRST 1 NUMERO, VENCIMENTO, VALOR, TITULAR, STATUS FROM MOV_CHEQUE_RECEBIDO "
                        "WHERE EMPRESA = :EMPRESA AND BANCO = :BANCO AND AGENCIA = :AGENCIA "
                        "AND NUMERO_CONTA = :CONTA AND NUMERO_CHEQUE = :CHEQUE");
        s.param("EMPRESA") = empresa_atual;
        s.param("BANCO") = banco;
        s.param("AGENCIA") = agencia;
        s.param("CONTA") = conta;
        s.param("CHEQUE") = numero;
        s.execute();
        if (!s.next()) {
            return std::nullopt;
        }
        return Cheque{s.fieldByName("NUMERO").asInteger(), s.fieldByName("VENCIMENTO").asDate(),
                      arredonda_valor(s.fieldByName("VALOR").asDouble()), s.fieldByName("TITULAR").asString(),
                      s.fieldByName("STATUS").asString()};
    }

    static std::optional<Cheque> buscaLinha(db::ClientDataSet& ds) {
        return busca(ds.fieldByName("BANCO").asInteger(), ds.fieldByName("AGENCIA").asString(),
                     ds.fieldByName("NUMERO_CONTA").asString(), ds.fieldByName("NUMERO_CHEQUE").asInteger());
    }

    // Clears before it fills, so nullopt leaves all four cells empty. The empty NUMERO is what
    // `semCadastro` later takes as "no such cheque".
    static void poe(db::ClientDataSet& ds, const std::optional<Cheque>& c) {
        for (const char* campo : {"NUMERO", "VENCIMENTO", "VALOR", "TITULAR"}) {
            ds.fieldByName(campo).clear();
        }
        if (c) {
            ds.fieldByName("NUMERO") = c->numero;
            ds.fieldByName("VENCIMENTO") = c->vencimento;
            ds.fieldByName("VALOR") = c->valor;
            ds.fieldByName("TITULAR") = c->titular;
        }
    }

    // Used while the user is still typing, so it gives no message about status or repetition;
    // those wait for `confere`.
    void preenche(db::ClientDataSet& ds) { poe(ds, buscaLinha(ds)); }

    // Searches again instead of relying on what the cells hold, so status, value and due date are
    // those in the database at the moment of the check.
    void confere(db::ClientDataSet& ds) override {
        const auto c = buscaLinha(ds);
        poe(ds, c);
        if (!c) {
            return;  // stored, then taken out again
        }
        if (c->status != QLatin1String("Pendente")) {
            recusaLinha(ds, QStringLiteral("O Cheque do Cliente ") + c->titular +
                                QStringLiteral("\nencontra-se com o Status ") + c->status +
                                QStringLiteral("\n\nSomente é possível utilizar Cheques de Clientes com o Status "
                                               "Pendente. Verifique..."));
        }
        // Rows are compared by the record's NUMERO, which every cheque accepted here has. If
        // NUMERO 15 is already in another row, a second row that finds the same cheque is refused.
        if (repetido(ds, [n = c->numero](db::ClientDataSet& o) { return o.fieldByName("NUMERO").asInteger() == n; })) {
            recusaLinha(ds, QStringLiteral("O Cheque do Cliente ") + c->titular +
                                QStringLiteral("\njá se encontra lançado. Verifique..."));
        }
    }

    bool semCadastro(db::ClientDataSet& ds) override { return ds.fieldByName("NUMERO").isNull(); }

    // Returns true when the key was dealt with, even if the user chose nothing, and false to leave
    // it to others. F3 opens the cheque screen, F4 the search for a pending one.
    bool teclaPropria(int tecla) override {
        if ((tecla != Qt::Key_F4 && tecla != Qt::Key_F3) || !primeira_coluna(grade_)) {
            return false;
        }
        if (tecla == Qt::Key_F3) {
            // This is shared login state and is not put back here, so code that runs afterwards
            // must not count on the earlier document number.
            numero_documento = 0;
            abreTela(QStringLiteral("frmmov_cheque_recebido"), this);
            recarregaDireitos();
            return true;
        }
        // The return globals are emptied before the search opens; otherwise a choice left from an
        // earlier search would be taken as a new one. The filter is cleared again on return so
        // that it does not reach the next screen that reads it.
        texto_retorno.clear();
        codigo_retorno = 0;
        filtro_relatorio = QStringLiteral("PENDENTE");
        banco_cheque_selecionado = 0;
        abreTela(QStringLiteral("frmcons_cheque_recebido"), this);
        filtro_relatorio.clear();
        recarregaDireitos();
        // Both still at zero means that nothing was chosen, and the row stays as it was. Either
        // one being set is enough to go on.
        if (codigo_retorno == 0 && banco_cheque_selecionado == 0) {
            return true;
        }
        // Assigning a field does not pass through its `onSetText` (the setters assign their own
        // field), so the bank name and the cheque search have to be done here by hand, after all
        // four key cells are set.
        db::ClientDataSet& ds = linhaEmEdicao();
        ds.fieldByName("BANCO") = banco_cheque_selecionado;
        ds.fieldByName("NOME_BANCO") = texto("SELECT NOME FROM CAD_BANCO WHERE CADASTRO = :C", banco_cheque_selecionado);
        ds.fieldByName("AGENCIA") = agencia_cheque_selecionado;
        ds.fieldByName("NUMERO_CONTA") = conta_cheque_selecionado;
        ds.fieldByName("NUMERO_CHEQUE") = numero_cheque_selecionado;
        preenche(ds);
        ui::FonteDados::avisaMudanca(ds);
        return true;
    }

    QString mensagemVazia() const override { return QStringLiteral("Cheques do Cliente não Informado. Verifique..."); }

    // Received cheques go out through their own global, apart from the one used for issued
    // cheques, so neither list replaces the other.
    void entrega() override { cds_cheques_pagamento = cheques_; }
};

// The company's own cheques: typed now, or pending ones of the supplier not yet tied to a title.
class Tfrmmov_contas_pagar_baixa_titulo_com_cheque_emitido : public DialogoChequesBaixa {
public:
    // The supplier's name is read once, when the dialog is built, while `recusa` compares against
    // `fornecedor_selecionado` at the time of each check. The supplier must therefore stay the
    // same while the dialog is open, or name and check would disagree.
    explicit Tfrmmov_contas_pagar_baixa_titulo_com_cheque_emitido(QWidget* pai)
        : DialogoChequesBaixa(pai, configuracao("frmmov_contas_pagar_baixa_titulo_com_cheque_emitido",
                                                QStringLiteral("Baixa dos Títulos com Cheques Emitidos pela Empresa"),
                                                "CONTA")),
          nomeFornecedor_(nome_fornecedor()) {
        db::ClientDataSet& c = *cheques_;
        campo_lista_memoria(c, "SEQ", Tipo::Integer);
        campo_lista_memoria(c, "NUMERO", Tipo::Integer);
        campo_lista_memoria(c, "CONTA", Tipo::Integer);
        campo_lista_memoria(c, "DESCRICAO_CONTA", Tipo::String, 50);
        campo_lista_memoria(c, "AGENCIA", Tipo::String, 20);
        campo_lista_memoria(c, "NUMERO_CONTA", Tipo::String, 20);
        campo_lista_memoria(c, "NUMERO_CHEQUE", Tipo::Integer);
        campo_lista_memoria(c, "EMISSAO", Tipo::Date);
        campo_lista_memoria(c, "VENCIMENTO", Tipo::Date);
        campo_lista_memoria(c, "DIAS", Tipo::Integer);
        campo_lista_memoria(c, "VALOR", Tipo::Float);
        campo_lista_memoria(c, "DESTINATARIO", Tipo::String, 80);
        campo_lista_memoria(c, "OBSERVACAO", Tipo::String, 80);
        monta({{"CONTA", QStringLiteral("Conta")},
               {"DESCRICAO_CONTA", QStringLiteral("Descrição da Conta Corrente"), {}, true},
               {"AGENCIA", QStringLiteral("Agência"), {}, true},
               {"NUMERO_CONTA", QStringLiteral("Nº Conta"), {}, true},
               {"NUMERO_CHEQUE", QStringLiteral("Nº Cheque")},
               {"EMISSAO", QStringLiteral("Emissão"), {}, true},
               {"VENCIMENTO", QStringLiteral("Vencto")},
               {"DIAS", QStringLiteral("Dias")},
               {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
               {"DESTINATARIO", QStringLiteral("Nome do Destinatário  do Cheque")},
               {"OBSERVACAO", QStringLiteral("Observação")}});
        // By position in `monta`, 1 to 3 are the account's description, agency and number, and 5
        // is the issue date, none of them typed. A move from 0 to 1 thus ends on 4, NUMERO_CHEQUE,
        // and a move to 5 ends on 6, VENCIMENTO. The 8 below is VALOR; these numbers must change
        // with the column order.
        itens_->saltoColuna = [](int col) { return col >= 1 && col <= 3 ? 4 : col == 5 ? 6 : col; };
        itens_->colunasDecimais = {8};
        itens_->confirmaExclusao = [] {
            return mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir o Cheque Emitido ?"));
        };
        // The field argument is ignored because `tomaConta` writes or clears CONTA together with
        // the cells that depend on it. It must run first: `avisaExistente` reads the account from
        // the row and stops when there is none.
        c.fieldByName("CONTA").onSetText = [this](db::Field&, const QString& t) {
            tomaConta((QStringLiteral("0") + t.trimmed()).toInt());
            avisaExistente();
        };
        c.fieldByName("NUMERO_CHEQUE").onSetText = [this](db::Field& f, const QString& t) {
            f = (QStringLiteral("0") + t.trimmed()).toInt();
            avisaExistente();
        };
        // Text without a single digit, such as an empty date mask, counts as erasing the date, and
        // DIAS goes with it so the pair stays in step. Other text is judged against today, the
        // same clock that `novaLinha` uses for EMISSAO.
        c.fieldByName("VENCIMENTO").onSetText = [this](db::Field& f, const QString& t) {
            const QDate base = relogio().date();
            if (!t.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
                f.clear();
                cheques_->fieldByName("DIAS").clear();
                return;
            }
            vencimento_digitado(*cheques_, f, t, base,
                                QStringLiteral("Data do Vencimento do Cheque não informado ou inválido. Verifique..."),
                                QStringLiteral("Data de Vencimento não pode ser menor que a Data de Emissão. Verifique"));
        };
        // The counterpart of the due date setter: both count from today, so the two cells describe
        // the same date whichever one is typed.
        c.fieldByName("DIAS").onSetText = [this](db::Field&, const QString& t) {
            dias_digitados(*cheques_, t, relogio().date());
        };
        c.fieldByName("VALOR").onSetText = grava_valor_celula;
        for (const char* nome : {"DESTINATARIO", "OBSERVACAO"}) {
            c.fieldByName(nome).onSetText = [](db::Field& f, const QString& t) { f = t.toUpper(); };
        }
    }

private:
    // Due date and value get no default, so `confere` turns the row down until they are supplied.
    // The payee is only a suggestion and can be typed over.
    void novaLinha(db::ClientDataSet& ds) override {
        ds.fieldByName("EMISSAO") = relogio().date();
        ds.fieldByName("DESTINATARIO") = nomeFornecedor_.toUpper();
    }

    // Only bank accounts draw cheques; anything else is said and leaves the row without one.
    void tomaConta(int conta) {
        db::ClientDataSet& ds = *cheques_;
        db::Statement s(dm->Firebird,
                        "SELECT DESCRICAO, TIPO_CONTA, AGENCIA, NUMERO_CONTA FROM CAD_CONTA "
                        "WHERE EMPRESA = :E AND CADASTRO = :C");
        s.param("E") = empresa_atual;
        s.param("C") = conta;
        s.execute();
        // The type may be read only when a row came back; without one it stays empty and the test
        // below fails on `existe`.
        const bool existe = s.next();
        const QString tipo = existe ? s.fieldByName("TIPO_CONTA").asString() : QString();
        if (!existe || (tipo != QStringLiteral("Conta Corrente") && tipo != QStringLiteral("Aplicação Financeira"))) {
            // CONTA is cleared along with its details, which makes `semCadastro` true for the row.
            // An unknown code, including the 0 that blank text gives, ends here in silence; the
            // message is only for an account that exists but has another type.
            for (const char* campo : {"CONTA", "DESCRICAO_CONTA", "AGENCIA", "NUMERO_CONTA"}) {
                ds.fieldByName(campo).clear();
            }
            if (existe) {
                mostra_mensagem(QStringLiteral("A Conta ") + s.fieldByName("DESCRICAO").asString() +
                                QStringLiteral(" não é uma Conta Bancária.\nSomente é possível utilizar Contas "
                                               "Bancárias (Conta Corrente e/ou Aplicação Financeira). Verifique..."));
            }
            return;
        }
        ds.fieldByName("CONTA") = conta;
        ds.fieldByName("DESCRICAO_CONTA") = s.fieldByName("DESCRICAO").asString();
        ds.fieldByName("AGENCIA") = s.fieldByName("AGENCIA").asString();
        ds.fieldByName("NUMERO_CONTA") = s.fieldByName("NUMERO_CONTA").asString();
    }

    // A cheque already on record for the account. `vinculos` counts the payable items that point
    // to it, so 0 means it has not yet been used to pay a title.
    struct Existente {
        int numero = 0;
        int fornecedor = 0;
        QDate vencimento;
        double valor = 0;
        QString destinatario, status;
        int vinculos = 0;
    };

    // Company, account and cheque number form the key. The inner count looks for items of the same
    // company whose CHEQUE_EMITIDO is this cheque's NUMERO. Nullopt is a normal result: the cheque
    // is a new one being typed now.
    static std::optional<Existente> existente(db::ClientDataSet& ds) {
        db::Statement s(dm->Firebird,
                        "SELECT FIRST 1 C.NUMERO, C.FORNECEDOR, C.VENCIMENTO, C.VALOR, C.DESTINATARIO, C.STATUS, "
                        "(SELECT COUNT(*) FROM MOV_IT_CONTAS_PAGAR I WHERE I.EMPRESA = C.EMPRESA "
                        "AND I.CHEQUE_EMITIDO = C.NUMERO) I_NUMERO FROM MOV_CHEQUE_EMITIDO C "
                        "WHERE C.EMPRESA = :E AND C.CONTA = :CONTA AND C.NUMERO_CHEQUE = :CHEQUE");
        s.param("E") = empresa_atual;
        s.param("CONTA") = ds.fieldByName("CONTA").asInteger();
        s.param("CHEQUE") = ds.fieldByName("NUMERO_CHEQUE").asInteger();
        s.execute();
        if (!s.next()) {
            return std::nullopt;
        }
        return Existente{s.fieldByName("NUMERO").asInteger(),      s.fieldByName("FORNECEDOR").asInteger(),
                         s.fieldByName("VENCIMENTO").asDate(),     arredonda_valor(s.fieldByName("VALOR").asDouble()),
                         s.fieldByName("DESTINATARIO").asString(), s.fieldByName("STATUS").asString(),
                         s.fieldByName("I_NUMERO").asInteger()};
    }

    // Why a registered cheque cannot pay the supplier; empty when it can.
    QString recusa(const Existente& e) const {
        if (e.status != QLatin1String("Pendente")) {
            return QStringLiteral("O Cheque Emitido encontra-se com o Status ") + e.status +
                   QStringLiteral(". Somente é Possível Lançar Cheques com Status \"Pendente\". Verifique...");
        }
        if (e.fornecedor != fornecedor_selecionado) {
            return QStringLiteral("O Referido Cheque não Pertence ao Fornecedor ") + nomeFornecedor_ +
                   QStringLiteral(". Verifique...");
        }
        if (e.vinculos > 0) {
            return QStringLiteral("O Referido Cheque já Possuí Títulos Vinculados no Contas a Pagar. Verifique...");
        }
        return {};
    }

    // What is on record replaces what was typed, while issue date and note stay as they are in the
    // row. DIAS is counted from today: a cheque due in 10 days gives 10, and one already past due
    // gives a negative number.
    void toma(db::ClientDataSet& ds, const Existente& e) {
        ds.fieldByName("NUMERO") = e.numero;
        ds.fieldByName("VENCIMENTO") = e.vencimento;
        ds.fieldByName("DIAS") = static_cast<int>(relogio().date().daysTo(e.vencimento));
        ds.fieldByName("VALOR") = e.valor;
        ds.fieldByName("DESTINATARIO") = e.destinatario;
    }

    // An early check while typing, which waits until both account and cheque number are at least
    // 1. When no cheque is on record the row is left untouched, and a NUMERO from an earlier match
    // remains until `confere` clears it.
    void avisaExistente() {
        db::ClientDataSet& ds = *cheques_;
        if (ds.fieldByName("CONTA").asInteger() < 1 || ds.fieldByName("NUMERO_CHEQUE").asInteger() < 1) {
            return;
        }
        const auto e = existente(ds);
        if (!e) {
            return;
        }
        const QString r = recusa(*e);
        // No return follows the refusal, so `recusaLinha` decides whether `toma` is reached;
        // letting it come back normally would copy a refused cheque into the row.
        if (!r.isEmpty()) {
            recusaLinha(ds, r);
        }
        toma(ds, *e);
    }

    void confere(db::ClientDataSet& ds) override {
        if (ds.fieldByName("CONTA").isNull()) {
            return;  // stored, then taken out again
        }
        if (ds.fieldByName("NUMERO_CHEQUE").asInteger() < 1) {
            recusaLinha(ds, QStringLiteral("Número do Cheque não Informado. Verifique..."));
        }
        if (ds.fieldByName("VENCIMENTO").isNull()) {
            recusaLinha(ds, QStringLiteral("Data do Vencimento do Cheque não Informado. Verifique..."));
        }
        // Written as "not greater than zero" so that a NaN is refused as well as zero and negative
        // values.
        if (!(ds.fieldByName("VALOR").asFloat() > 0)) {
            recusaLinha(ds, QStringLiteral("Valor do Cheque não Informado. Verifique..."));
        }
        if (ds.fieldByName("DESTINATARIO").asString().trimmed().isEmpty()) {
            recusaLinha(ds, QStringLiteral("Nome do Destinatário do Cheque não Informado. Verifique..."));
        }
        // The record is looked up again because cells may have been changed after `toma` filled
        // them. If the cheque is on record at 500.00 and the user typed 450.00 over it, the row
        // goes back to 500.00.
        const auto e = existente(ds);
        if (e) {
            const QString r = recusa(*e);
            if (!r.isEmpty()) {
                recusaLinha(ds, r);
            }
            toma(ds, *e);
        } else {
            // An empty NUMERO marks a cheque that is not on record yet, so one left from an
            // earlier match must not survive.
            ds.fieldByName("NUMERO").clear();
        }
        // New cheques have no NUMERO to compare, so repetition is judged by account and cheque
        // number. The same cheque number on two different accounts is allowed.
        const int conta = ds.fieldByName("CONTA").asInteger();
        const int numero = ds.fieldByName("NUMERO_CHEQUE").asInteger();
        if (repetido(ds, [conta, numero](db::ClientDataSet& o) {
                return o.fieldByName("CONTA").asInteger() == conta && o.fieldByName("NUMERO_CHEQUE").asInteger() == numero;
            })) {
            recusaLinha(ds, QStringLiteral("O Cheque Emitido p/ ") + nomeFornecedor_ +
                                QStringLiteral(" já se Encontra Lançado. Verifique..."));
        }
    }

    // Tests the account and not NUMERO, since a newly typed cheque rightly has no NUMERO.
    bool semCadastro(db::ClientDataSet& ds) override { return ds.fieldByName("CONTA").isNull(); }

    // Same contract as in the other dialog: true once the key is handled, false for other keys or
    // columns. Here F3 opens the account screen and F4 the account search.
    bool teclaPropria(int tecla) override {
        if ((tecla != Qt::Key_F4 && tecla != Qt::Key_F3) || !primeira_coluna(grade_)) {
            return false;
        }
        if (tecla == Qt::Key_F3) {
            abreTela(QStringLiteral("frmcad_conta"), this);
            recarregaDireitos();
            return true;
        }
        db::ClientDataSet& ds = *cheques_;
        // The search screen receives the current account's description as its text, or an empty
        // one when the dataset is not open. Clearing `codigo_retorno` lets a non-zero value
        // afterwards mean that an account was chosen.
        texto_retorno = ds.active() ? ds.fieldByName("DESCRICAO_CONTA").asString() : QString();
        codigo_retorno = 0;
        filtro_relatorio.clear();
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_conta"), this);
        filtro_relatorio.clear();
        recarregaDireitos();
        if (codigo_retorno != 0) {
            // Must come before `tomaConta`, which writes straight into `cheques_` and needs a row
            // being edited. The chosen account still goes through the type test there, so picking
            // one that is not a bank account leaves the row without an account.
            linhaEmEdicao();
            tomaConta(codigo_retorno);
            ui::FonteDados::avisaMudanca(ds);
        }
        return true;
    }

    QString mensagemVazia() const override { return QStringLiteral("Cheques Emitidos não Informado. Verifique..."); }

    // Delivers every kind of row that passed the check, with NUMERO filled for cheques already on
    // record and empty for new ones.
    void entrega() override { cds_cheques_emitidos_pagamento = cheques_; }

    QString nomeFornecedor_;
};

}  // namespace cheques_pagar_dialogo

// Must run before any of these screens is opened by name. Each factory builds a new dialog when
// called, so an opening starts from the supplier selected at that moment.
void registra_telas_baixa_titulos_pagar() {
    using namespace cheques_pagar_dialogo;
    registra_tela_baixa_titulo_com_dinheiro_pagar();
    registerScreen(QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_cheque_recebido"),
                   QStringLiteral("Baixa dos Títulos com Cheques do Cliente"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_contas_pagar_baixa_titulo_com_cheque_recebido>(pai);
                   });
    registerScreen(QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_cheque_emitido"),
                   QStringLiteral("Baixa dos Títulos com Cheques Emitidos pela Empresa"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_contas_pagar_baixa_titulo_com_cheque_emitido>(pai);
                   });
}

}  // namespace zx::pagar
