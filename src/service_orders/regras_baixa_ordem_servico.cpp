/*
 * Holds the money rules of a service order's closing, its DAV mirror rows and the list of changed
 * items for the digest check. A typed freight, expense or discount passes through the field's
 * onSetText handler, which reads the text, applies the discount rules, stores the rounded value
 * and recalculates the order's total. A refusal leaves that path by throwing Abort before anything
 * is stored. The mirror and digest functions walk the item dataset and bring its cursor back to
 * the row where it stood.
 */
#include "service_orders/regras_baixa_ordem_servico.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/erros_banco.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "service_orders/ordem_servico_registros.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

#include <stdexcept>

namespace zx::ordem_servico {
namespace regras_baixa_detalhe {

// A null amount counts as zero, so an order with no freight or expense still gets a total.
double valor_coluna(db::ClientDataSet& ds, const char* coluna) {
    const db::Field& f = ds.fieldByName(coluna);
    return f.isNull() ? 0.0 : f.asFloat();
}

// A column the company query lacks gives an empty text, which matches none of the setting values
// compared below, so the rule stays off.
QString coluna_empresa(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

double numero_empresa(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// The entry refused: the field shows what the row still holds and the action stops.
[[noreturn]] void recusa(db::ClientDataSet& ds, const QString& mensagem) {
    // An empty message stops the entry silently, for a caller that has already told the user why.
    // This function never returns, and le_valor() relies on that when it reads its optional
    // afterwards.
    if (!mensagem.isEmpty()) {
        mostra_mensagem(mensagem);
    }
    ui::FonteDados::avisaMudanca(ds);
    throw Abort();
}

// The text as the old system read it: "0" in front, so that an empty entry is zero.
double le_valor(db::ClientDataSet& ds, const QString& texto, const QString& mensagem) {
    const std::optional<double> v = ui::leNumero(QStringLiteral("0") + texto.trimmed());
    if (!v) {
        recusa(ds, mensagem);
    }
    return *v;
}

// The typed money values are stored through here, so the total is recalculated with each of them
// and cannot lag behind.
void guarda(db::ClientDataSet& ds, const char* coluna, double valor) {
    ds.fieldByName(coluna).setValue(db::Value(arredonda_valor(valor, 2)));
    calcula_total_ordem_servico(ds);
}

// Both rules are judged before guarda() is reached, so a refused discount leaves the old discount
// and the old total. Zero passes both, which lets a discount be removed at any time.
void desconto_digitado(db::ClientDataSet& ds, const QString& texto) {
    const double valor =
        le_valor(ds, texto, QStringLiteral("Valor do Desconto Inválido. Verifique..."));
    if (coluna_empresa("USA_DESCONTO_PRECO_A_VISTA") == QLatin1String("1") &&
        ds.fieldByName("UTILIZAR_PRECO_PROMOCAO").asString() == QLatin1String("2") && valor > 0) {
        recusa(ds,
               QStringLiteral("Não é Permitido Efetuar Desconto nos Produtos com Preço a Vista / "
                              "Promoção. Verifique..."));
    }
    const double limite = numero_empresa("PERCENTUAL_LIMITE_DESCONTO");
    if (coluna_empresa("UTILIZA_LIMITE_DESCONTO_VENDA") == QLatin1String("2") && limite > 0 &&
        valor > 0) {
        // The limit is weighed against services plus products, without freight and expense. With
        // 300 and 100, a discount of 50 is 100 / 400 x 50 = 12.5 percent, and a limit of 10 asks
        // for the password. A discount of 40 gives exactly 10 and passes. Both sides are rounded
        // to two places so that floating-point residue does not decide.
        const double base = valor_coluna(ds, "TOTAL_SERVICO") + valor_coluna(ds, "TOTAL_PRODUTO");
        // Nothing to weigh the discount against: no limit to pass.
        const double percentual = base != 0 ? 100.0 / base * valor : 0.0;
        if (percentual > 0 && arredonda_valor(limite, 2) < arredonda_valor(percentual, 2)) {
            mostra_mensagem(
                QStringLiteral("Valor do Desconto Máximo na Venda Atingido. Verifique "
                               "com o Administrador do Sistema..."));
            // A confirmed password lets the discount go on to be stored; otherwise the refusal has
            // no text, since the limit message was just shown.
            if (!confirma_senha_prevencao()) {
                recusa(ds, {});
            }
        }
    }
    guarda(ds, "VALOR_DESCONTO", valor);
}

// Typed characters of a money field; keys without text (arrows, function keys) pass.
class FiltroTeclasValor : public QObject {
public:
    // The field is the filter's parent, so Qt deletes the filter together with it.
    explicit FiltroTeclasValor(QLineEdit* edit) : QObject(edit) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) {
            return false;
        }
        auto* k = static_cast<QKeyEvent*>(evento);
        const QString t = k->text();
        // These keys are let through by code because some of them carry a control character as
        // text and would otherwise be judged as a typed one.
        if (t.size() != 1 || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Tab ||
            k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
            return false;
        }
        const QChar c = t.at(0);
        if (c.isDigit() || c == QLatin1Char(',') || c == QChar(7)) {
            return false;
        }
        // A typed point becomes the decimal comma: "12.5" ends as "12,5". The insert replaces any
        // selected text as normal typing does, and returning true keeps the point itself from
        // arriving too. The cast holds because filtra_teclas_valor() installs this filter on line
        // edits.
        if (c == QLatin1Char('.')) {
            static_cast<QLineEdit*>(alvo)->insert(QStringLiteral(","));
            return true;
        }
        QApplication::beep();
        return true;
    }
};

}  // namespace regras_baixa_detalhe

namespace rbd = regras_baixa_detalhe;

// Services 300, products 100, expense 20 and freight 15 less a discount of 50 give 385. The result
// is written to the row, which must therefore be in edit or insert.
void calcula_total_ordem_servico(db::ClientDataSet& ds) {
    const double total =
        rbd::valor_coluna(ds, "TOTAL_SERVICO") + rbd::valor_coluna(ds, "TOTAL_PRODUTO") +
        rbd::valor_coluna(ds, "VALOR_DESPESA") + rbd::valor_coluna(ds, "VALOR_FRETE") -
        rbd::valor_coluna(ds, "VALOR_DESCONTO");
    ds.fieldByName("TOTAL_ORDEM_SERVICO").setValue(db::Value(arredonda_valor(total, 2)));
}

// The handlers take over the writing of these fields. le_valor() runs before guarda() is entered,
// so an unreadable text throws while the stored value is still untouched. The dataset is captured
// by reference and must live as long as its fields can be edited.
void liga_valores_ordem_servico(db::ClientDataSet& ds) {
    ds.fieldByName("VALOR_FRETE").onSetText = [&ds](db::Field&, const QString& t) {
        rbd::guarda(ds, "VALOR_FRETE",
                    rbd::le_valor(ds, t, QStringLiteral("Valor do Frete Inválido. Verifique...")));
    };
    ds.fieldByName("VALOR_DESPESA").onSetText = [&ds](db::Field&, const QString& t) {
        rbd::guarda(
            ds, "VALOR_DESPESA",
            rbd::le_valor(ds, t, QStringLiteral("Valor da Despesa Inválido. Verifique...")));
    };
    ds.fieldByName("VALOR_DESCONTO").onSetText = [&ds](db::Field&, const QString& t) {
        rbd::desconto_digitado(ds, t);
    };
}

void filtra_teclas_valor(QLineEdit* edit) {
    edit->installEventFilter(new rbd::FiltroTeclasValor(edit));
}

// Unlike grava_espelho_dav_ordem_servico(), this one ends the transaction itself. Anything already
// open in the connection's main transaction is committed or rolled back with the mirror rows, so a
// caller must not have unfinished work there. The order's row and its items' rows are kept or
// dropped together.
bool grava_espelhos_dav_ordem_servico(db::Connection& banco, int empresa, int numero,
                                      db::ClientDataSet& itens) {
    db::Transaction& tx = banco.defaultTransaction();
    tx.startIfNone();
    try {
        grava_espelho_dav_ordem_servico(banco, empresa, numero);
        const db::Value tipo = criptografa_texto_registro(kTipoDavOrdemServico);
        db::Statement existe(banco,
                             R"sql(SELECT SEQ FROM MOV_IT_DAV_ESPELHO
                                   WHERE EMPRESA = :EMPRESA AND TIPO = :TIPO AND NUMERO = :NUMERO
                                     AND SEQ = :SEQ)sql",
                             &tx);
        db::Statement insere(banco,
                             R"sql(INSERT INTO MOV_IT_DAV_ESPELHO (EMPRESA, TIPO, NUMERO, SEQ)
                                   VALUES (:EMPRESA, :TIPO, :NUMERO, :SEQ))sql",
                             &tx);
        if (itens.active() && !itens.isEmpty()) {
            const ui::FonteDados::Pausa pausa(itens);
            const int atual = itens.recNo();
            for (itens.first(); !itens.eof(); itens.next()) {
                const db::Field& seq = itens.fieldByName("SEQ");
                // An item without a positive sequence has no key to mirror yet.
                if (seq.isNull() || seq.asInteger() <= 0) {
                    continue;
                }
                const db::Value chaves[] = {
                    criptografa_texto_registro(
                        QString::number(itens.fieldByName("EMPRESA").asInteger())),
                    criptografa_texto_registro(
                        QString::number(itens.fieldByName("NUMERO").asInteger())),
                    criptografa_texto_registro(QString::number(seq.asInteger()))};
                existe.param("EMPRESA") = chaves[0];
                existe.param("TIPO") = tipo;
                existe.param("NUMERO") = chaves[1];
                existe.param("SEQ") = chaves[2];
                existe.execute();
                const bool ha = existe.next();
                // Closed on each turn, as the same statement is executed again for the next item.
                existe.close();
                // Rows already mirrored are left alone, so the call can be repeated: with items 1
                // and 2 stored and 3 new, it inserts one row.
                if (ha) {
                    continue;
                }
                insere.param("EMPRESA") = chaves[0];
                insere.param("TIPO") = tipo;
                insere.param("NUMERO") = chaves[1];
                insere.param("SEQ") = chaves[2];
                insere.execute();
            }
            if (atual > 0) {
                itens.setRecNo(atual);
            }
        }
        tx.commit();
        return true;
    } catch (const db::Error& e) {
        tx.rollback();
        trata_erro_banco(e, &banco, QStringLiteral("MOV_IT_DAV_ESPELHO"));
        return false;
    }
}

// Meant for the hash_itens of a save and to be called before it, while the rows still show as
// changed. With no pending change the list is empty.
std::vector<RegistroHash> hash_itens_alterados(db::ClientDataSet& itens) {
    std::vector<RegistroHash> lista;
    if (!itens.active() || itens.changeCount() == 0) {
        return lista;
    }
    const ui::FonteDados::Pausa pausa(itens);
    const int atual = itens.recNo();
    for (itens.first(); !itens.eof(); itens.next()) {
        const int seq = itens.fieldByName("SEQ").asInteger();
        if (itens.updateStatus() == db::UpdateStatus::Unmodified || seq <= 0) {
            continue;
        }
        const QString empresa = QString::number(itens.fieldByName("EMPRESA").asInteger());
        lista.push_back(registro_hash(
            QStringLiteral("MOV_IT_ORDEM_SERVICO"),
            {{QStringLiteral("EMPRESA"), empresa},
             {QStringLiteral("NUMERO"), QString::number(itens.fieldByName("NUMERO").asInteger())},
             {QStringLiteral("SEQ"), QString::number(seq)}}));
        // A changed item brings its product's record too, right after its own; one without a
        // product brings its own row alone.
        if (!itens.fieldByName("PRODUTO").isNull()) {
            lista.push_back(
                registro_hash(QStringLiteral("CAD_PRODUTO"),
                              {{QStringLiteral("EMPRESA"), empresa},
                               {QStringLiteral("CADASTRO"),
                                QString::number(itens.fieldByName("PRODUTO").asInteger())}}));
        }
    }
    if (atual > 0) {
        itens.setRecNo(atual);
    }
    return lista;
}

// Reaching the window before `alvo` is set throws a clear logic error instead of following a null
// pointer.
BaixaOrdemServico& PonteBaixaOrdemServico::a() const {
    if (!alvo) {
        throw std::logic_error("closing window not built yet");
    }
    return *alvo;
}

}  // namespace zx::ordem_servico
