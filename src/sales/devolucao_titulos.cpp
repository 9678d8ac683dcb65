// An authorised return invoice taken off the open titles of the sale it refers to.
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "sales/rotinas_venda.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace zx {
namespace {

// Rounds to the nearest cent so that amounts can be compared and subtracted exactly. 19.99 * 100
// falls just under 1999 in binary floating point, and truncating it would lose a cent.
std::int64_t centavos(double valor) {
    return std::llround(valor * 100.0);
}

// One open instalment as read inside the transaction. The balance is kept twice: cents decide how
// much of the return it absorbs, the stored double is what gets subtracted when it is cleared.
struct Parcela {
    int parcela = 0;
    double valor = 0;
    std::int64_t saldo = 0;  // cents
    double saldo_lido = 0;   // as stored: taken off whole, it leaves exactly 0
};

}  // namespace

void abate_devolucao_titulos_nota(const QString& serie, int numero, int cliente, double valor_devolucao,
                                  int pagador) {
    // The titles are looked up under the payer when one is given; zero or a negative payer means
    // the customer holds them.
    const int titular = pagador >= 1 ? pagador : cliente;
    const int situacao = dm->qryempresa.fieldByName("SITUACAO_TITULO_DEVOLUCAO").asInteger();
    // One transaction: a refused statement leaves no instalment half written off.
    db::Transaction tx(dm->Firebird);
    tx.start();
    try {
        // Binds the four key parameters that every statement here shares. PARCELA is bound
        // separately, because the opening query reads all instalments at once.
        const auto chave = [&](db::Statement& st) {
            st.param("EMPRESA") = empresa_atual;
            st.param("CLIENTE") = titular;
            st.param("NUMERO") = numero;
            st.param("SERIE") = serie;
        };
        std::vector<Parcela> abertas;
        std::int64_t soma = 0;
        {
            db::Statement st(dm->Firebird,
                             "SELECT R.PARCELA, R.VALOR, R.SALDO FROM MOV_CONTAS_RECEBER R WHERE R.EMPRESA = :EMPRESA "
                             "AND R.CAIXA = 'NF' AND R.DOCUMENTO = 'NF' AND R.CLIENTE = :CLIENTE AND R.NUMERO = :NUMERO "
                             "AND R.SERIE = :SERIE AND R.SALDO > 0 ORDER BY R.PARCELA",
                             &tx);
            chave(st);
            st.execute();
            while (st.next()) {
                const double saldo = st.field(2).asDouble();
                abertas.push_back({st.field(0).asInteger(), st.field(1).asDouble(), centavos(saldo), saldo});
                soma += abertas.back().saldo;
            }
        }
        // Subtracts from the balance in the table instead of writing a computed one, and is
        // executed again for each instalment touched. SITUACAO_TITULO changes even when part of
        // the balance stays open.
        db::Statement baixa(dm->Firebird,
                            "UPDATE MOV_CONTAS_RECEBER SET SITUACAO_TITULO = :SITUACAO, SALDO = SALDO - :SALDO "
                            "WHERE EMPRESA = :EMPRESA AND CAIXA = 'NF' AND DOCUMENTO = 'NF' AND CLIENTE = :CLIENTE "
                            "AND NUMERO = :NUMERO AND SERIE = :SERIE AND PARCELA = :PARCELA",
                            &tx);
        const auto abate = [&](const Parcela& p, double valor) {
            chave(baixa);
            baixa.param("SITUACAO") = situacao;
            baixa.param("SALDO") = valor;
            baixa.param("PARCELA") = p.parcela;
            baixa.execute();
        };
        std::int64_t restante = centavos(valor_devolucao);
        // A return equal to the whole open balance clears every instalment and writes no discount
        // line; only the other branch inserts one.
        if (restante == soma) {
            for (const Parcela& p : abertas) {
                abate(p, p.saldo_lido);
            }
        } else {
            for (const Parcela& p : abertas) {
                if (restante <= 0) {
                    break;
                }
                // Strictly greater: an instalment that exactly uses up the remainder goes on to
                // the discount step below, while one cleared on the way is only updated.
                if (restante > p.saldo) {
                    abate(p, p.saldo_lido);
                    restante -= p.saldo;
                    continue;
                }
                // The rest of the balance to the cent is the balance as stored.
                abate(p, restante == p.saldo ? p.saldo_lido : static_cast<double>(restante) / 100.0);
                // The part of the instalment the return covers is written as a discount.
                db::Statement seq(dm->Firebird,
                                  "SELECT MAX(SEQ) FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND CAIXA = 'NF' "
                                  "AND DOCUMENTO = 'NF' AND CLIENTE = :CLIENTE AND NUMERO = :NUMERO AND SERIE = :SERIE "
                                  "AND PARCELA = :PARCELA",
                                  &tx);
                chave(seq);
                seq.param("PARCELA") = p.parcela;
                seq.execute();
                // MAX over no rows still yields one row holding null, so a first line numbered 1
                // depends on that null reading as 0.
                const int proxima = (seq.next() ? seq.field(0).asInteger() : 0) + 1;
                seq.close();
                db::Statement item(
                    dm->Firebird,
                    "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                    "SEQ, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, FORMA_PAGAMENTO, CONTA, "
                    "PERCENTUAL_DESCONTO_CONCEDIDO, USUARIO_SISTEMA) VALUES (:EMPRESA, 'NF', 'NF', :CLIENTE, :NUMERO, "
                    ":SERIE, :PARCELA, :SEQ, :DATA_PAGAMENTO, 0, 0, :DESCONTO_CONCEDIDO, 1, 1, "
                    ":PERCENTUAL_DESCONTO_CONCEDIDO, :USUARIO_SISTEMA)",
                    &tx);
                chave(item);
                const double desconto = static_cast<double>(restante) / 100.0;
                item.param("PARCELA") = p.parcela;
                item.param("SEQ") = proxima;
                item.param("DATA_PAGAMENTO") = relogio().date();
                item.param("DESCONTO_CONCEDIDO") = desconto;
                // The percentage is taken on the instalment's original value, not on its open
                // balance: 50.00 off an instalment of 200.00 gives 25, even if only 80.00 was
                // open. A zero value would divide by zero, hence the guard.
                item.param("PERCENTUAL_DESCONTO_CONCEDIDO") = p.valor != 0 ? desconto / p.valor * 100.0 : 0.0;
                item.param("USUARIO_SISTEMA") = usuario_logado;
                item.execute();
                // Makes the next pass leave the loop, so at most one discount line is written per
                // return.
                restante = 0;
            }
        }
        tx.commit();
    } catch (...) {
        // A failure can arrive when the transaction is no longer active, so that is checked before
        // rolling back. The exception then continues to the caller.
        if (tx.active()) {
            tx.rollback();
        }
        throw;
    }
}

}  // namespace zx
