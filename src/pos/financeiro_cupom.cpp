/*
 * Turns the payment of a coupon into its financial rows: receivable titles, their settlements,
 * received cheques and payment lines, and spreads the coupon's discount and surcharge over its
 * items. monta_entrada_financeiro_cupom gathers the coupon and dialog values, the caller adds the
 * amounts, and gera_financeiro_cupom takes off the change and runs the payment forms in a fixed
 * order. The forms share one instalment counter, parcela_titulo, so the customer's titles are
 * numbered on across them. Rows are posted to the data module's sets and not saved here; a failure
 * removes the new ones and restores the input.
 */
#include "pos/financeiro_cupom.h"

#include "app/pos/udm_frente_caixa.h"
#include "common/arredondamento.h"
#include "common/geradores.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "pos/dialogos/empresa_frente_caixa.h"
#include "pos/dialogos/troca_pagamento.h"
#include "pos/tef/ufuncoes_tef.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace zx {
namespace financeiro_cupom_interno {

// Applied to sums and differences as well as to final values, because binary fractions leave
// residues that would defeat the comparisons with 0 and between amounts.
double arredonda_valor_centavos(double valor) {
    return arredonda_valor(valor, 2);
}

// A code setting: empty is no code at all.
db::Value codigo(const QString& texto) {
    // Text that is not a number becomes 0 through toInt, not null; just the empty text gives null.
    return texto.isEmpty() ? db::Value() : db::Value(texto.toInt());
}

db::Value texto_ou_nulo(const QString& texto) {
    return texto.isEmpty() ? db::Value() : db::Value(texto);
}

// A column copied from a payment-screen row; a column kept as a number in the till takes the
// number the screen's text holds.
void copia_coluna(db::ClientDataSet& destino, db::ClientDataSet& origem, const char* coluna) {
    // A column absent on either side is skipped, so the screen's row set need not have all the
    // columns of the till's table.
    const db::Field* de = origem.findField(coluna);
    db::Field* para = destino.findField(coluna);
    if (!de || !para) {
        return;
    }
    if (de->isNull()) {
        para->clear();
        return;
    }
    const auto tipo = para->dataType();
    if (tipo == db::ColumnInfo::Type::Integer || tipo == db::ColumnInfo::Type::BigInt) {
        bool ok = false;
        const qlonglong n = de->asString().trimmed().toLongLong(&ok);
        // " 0123 " is stored as 123, while text with other characters, such as "12-3", is stored
        // as null instead of a partial number.
        para->setValue(ok ? db::Value(static_cast<std::int64_t>(n)) : db::Value());
    } else {
        para->setValue(de->value());
    }
}

// The rows the coupon's records are appended to, opened on the coupon's own (normally none)
// when the screen did not open them.
void abre_se_fechado(db::ClientDataSet& ds, db::Provider& p,
                     const std::vector<std::pair<const char*, db::Value>>& chave) {
    // An open set is taken as it is, with its unsaved rows; the key is applied just when this call
    // does the opening.
    if (ds.active()) {
        return;
    }
    for (const auto& [nome, valor] : chave) {
        p.param(nome) = valor;
    }
    ds.open();
}

// Crediario and Convenio are the sales on credit: their titles stay open and use the credit plan
// of accounts. The other three are paid at once.
enum class Forma { Dinheiro, Cheque, Cartao, Crediario, Convenio };

// Works for one coupon and on the caller's own record: the change, the instalment counter and the
// cheque amount are altered in place through e_. The record must outlive the object.
class Gerador {
public:
    explicit Gerador(EntradaFinanceiroCupom& e)
        : e_(e), f_(*dm_frente_caixa), hoje_(relogio().date()) {}

    double gera() {
        abreConjuntos();
        // A row that cannot be made (a setting or a cheque's column missing) takes back every
        // row made before it, and the amounts as they came: half a payment must not be saved
        // with the coupon.
        std::vector<std::pair<db::ClientDataSet*, int>> antes;
        // The counts mark where each set stood before the run. The undo below deletes from the
        // end, so it relies on appended rows staying last in their set.
        for (db::ClientDataSet* ds : conjuntos()) {
            ds->last();
            antes.emplace_back(ds, ds->recordCount());
        }
        // The cheque and instalment sets are held by pointer, so this copy keeps the amounts and
        // the counter, not the rows; the run reads those sets without changing them.
        const EntradaFinanceiroCupom como_veio = e_;
        try {
            // Must come before the forms, which then see what was really kept. The received
            // amounts stay untouched, so a payment line can show both.
            const double troco = desconta_troco_cupom(e_);
            dinheiro();
            cheques();
            cartao();
            crediario();
            convenio();
            return troco;
        } catch (...) {
            for (auto& [ds, linhas] : antes) {
                // A row still being appended when the error came is dropped first; the loop then
                // removes the posted ones until the earlier count is reached.
                ds->cancel();
                while (ds->recordCount() > linhas) {
                    ds->last();
                    ds->deleteRecord();
                }
            }
            e_ = como_veio;
            throw;
        }
    }

private:
    // A set that the forms write to must be listed here, or its rows would survive a failed run.
    std::vector<db::ClientDataSet*> conjuntos() const {
        return {&f_.cdscontas_receber, &f_.cdsit_contas_receber, &f_.cdscheque_recebido,
                &f_.cdscupom_fiscal_condicao_pagto};
    }

    void abreConjuntos() {
        // Settlements are opened on the title's key and an instalment no title has.
        std::vector<std::pair<const char*, db::Value>> titulo{
            {"EMPRESA", empresa_atual},       {"CAIXA", numero_caixa},
            {"DOCUMENTO", e_.tipo_documento}, {"CLIENTE", e_.cliente_selecionado},
            {"NUMERO", e_.numero_documento},  {"SERIE", e_.serie_documento.trimmed()}};
        abre_se_fechado(f_.cdscontas_receber, f_.MOV_CONTAS_RECEBER, titulo);
        // The same key plus an instalment number: titles count from 1, so nothing matches 0 and
        // the settlements start empty. The vector is extended after the titles were opened with
        // it, because the order of these calls decides who gets PARCELA.
        titulo.emplace_back("PARCELA", 0);
        abre_se_fechado(f_.cdsit_contas_receber, f_.MOV_IT_CONTAS_RECEBER, titulo);
        abre_se_fechado(f_.cdscheque_recebido, f_.MOV_CHEQUE_RECEBIDO,
                        {{"EMPRESA", empresa_atual}, {"NUMERO", -1}});
        // The payment lines are keyed by the current coupon row, so the coupon data set must stand
        // on the sale's coupon.
        db::ClientDataSet& c = f_.cdscupom_fiscal;
        abre_se_fechado(f_.cdscupom_fiscal_condicao_pagto, f_.MOV_CUPOM_FISCAL_CONDICAO_PAGTO,
                        {{"EMPRESA", empresa_atual},
                         {"CAIXA", c.fieldByName("CAIXA").value()},
                         {"ANO", c.fieldByName("ANO").value()},
                         {"NUMERO", c.fieldByName("NUMERO").value()}});
    }

    bool aPrazo(Forma forma) const { return forma == Forma::Crediario || forma == Forma::Convenio; }

    // A title with the columns every title has, posted: due date, last payment (null: none),
    // value and balances as given.
    void titulo(Forma forma, int cliente, const db::Value& vencimento, const db::Value& pagamento,
                double valor, bool quitado) {
        // The new title stays the current row, and baixa and cheques read it from there; nothing
        // may move this set between a title and its settlement.
        db::ClientDataSet& t = f_.cdscontas_receber;
        t.append();
        t.fieldByName("EMPRESA").setValue(empresa_atual);
        t.fieldByName("CAIXA").setAsString(numero_caixa);
        t.fieldByName("DOCUMENTO").setAsString(e_.tipo_documento);
        t.fieldByName("CLIENTE").setValue(cliente);
        t.fieldByName("NOME_CLIENTE").setAsString(e_.nome_cliente);
        t.fieldByName("NUMERO").setValue(e_.numero_documento);
        // The series is normalised to a number: " 007" is stored as "7" and text without a number
        // as "0". The search in cartao compares it as a number too.
        t.fieldByName("SERIE").setAsString(QString::number(e_.serie_documento.trimmed().toInt()));
        t.fieldByName("PARCELA").setValue(e_.parcela_titulo);
        t.fieldByName("EMISSAO").setValue(e_.data_emissao_documento);
        const bool prazo = aPrazo(forma);
        t.fieldByName("PLANO_CONTAS")
            .setValue(texto_ou_nulo(texto_empresa_frente_caixa(
                prazo ? "PLANO_CONTAS_CF_VENDA_A_PRAZO" : "PLANO_CONTAS_CF_VENDA_A_VISTA")));
        t.fieldByName("DESCRICAO_PLANO_CONTAS")
            .setAsString(texto_empresa_frente_caixa(prazo ? "DESC_PLANO_CONTAS_CF_A_PRAZO"
                                                          : "DESC_PLANO_CONTAS_CF_A_VISTA"));
        t.fieldByName("CENTRO_CUSTO")
            .setValue(codigo(texto_empresa_frente_caixa("CENTRO_CUSTO_CUPOM_FISCAL")));
        t.fieldByName("DESCRICAO_CENTRO_CUSTO")
            .setAsString(texto_empresa_frente_caixa("DESC_CENTRO_CUSTO_CUPOM_FISCAL"));
        t.fieldByName("INSTRUCAO_COBRANCA")
            .setValue(codigo(texto_empresa_frente_caixa("INSTRUCAO_COBRANCA_ECF")));
        t.fieldByName("DESCRICAO_INSTRUCAO_COBRANCA")
            .setAsString(texto_empresa_frente_caixa("DESC_INSTRUCAO_COBRANCA_ECF"));
        t.fieldByName("VENDEDOR").setValue(e_.vendedor_selecionado);
        t.fieldByName("NOME_VENDEDOR").setAsString(e_.nome_vendedor);
        if (forma == Forma::Convenio) {
            t.fieldByName("CONVENIO").setValue(e_.convenio_selecionado);
        }
        t.fieldByName("REFERENCIA").setAsString(e_.historico_titulo);
        t.fieldByName("OBSERVACAO").setValue(texto_ou_nulo(e_.observacao_documento));
        // A part paid now of a sale that also goes on credit is its down payment.
        const bool entrada = !prazo && e_.valor_crediario + e_.valor_convenio > 0;
        // "2" marks yes. With 30.00 in cash and 70.00 on store credit, the cash title has ENTRADA
        // "2" and A_VISTA "1"; 100.00 in cash alone gives "1" and "2"; a credit title has "1" in
        // both.
        t.fieldByName("ENTRADA").setAsString(prazo || !entrada ? QStringLiteral("1")
                                                               : QStringLiteral("2"));
        t.fieldByName("A_VISTA").setAsString(prazo || entrada ? QStringLiteral("1")
                                                              : QStringLiteral("2"));
        t.fieldByName("SITUACAO_TITULO")
            .setValue(codigo(texto_empresa_frente_caixa("SITUACAO_TITULO")));
        if (e_.numero_cartao_fidelidade > 0) {
            t.fieldByName("NUMERO_CARTAO_FIDELIDADE").setValue(e_.numero_cartao_fidelidade);
        }
        t.fieldByName("PERCENTUAL_CARTAO_FIDELIDADE")
            .setValue(arredonda_valor(e_.percentual_cartao_fidelidade, 3));
        // A default for coupons without loyalty points; valorTitulo, called further down, replaces
        // it when the percentage is above 0.
        t.fieldByName("SALDO_CARTAO_FIDELIDADE").setValue(0.0);
        if (e_.percentual_cartao_fidelidade > 0) {
            t.fieldByName("STATUS_CARTAO_FIDELIDADE")
                .setAsString(prazo ? QStringLiteral("Bloqueado") : QStringLiteral("Creditado"));
        }
        t.fieldByName("NUMERO_DOCUMENTO").setValue(e_.numero_cupom_fiscal);
        t.fieldByName("VENCIMENTO").setValue(vencimento);
        t.fieldByName("ULTIMA_DATA_PAGAMENTO").setValue(pagamento);
        // Left to a method of its own because cartao sets the value again when it corrects the
        // last instalment, and balances and points must follow.
        valorTitulo(valor, quitado);
        t.post();
    }

    // The title's value with its balances (0 when settled at once) and loyalty points.
    void valorTitulo(double valor, bool quitado) {
        db::ClientDataSet& t = f_.cdscontas_receber;
        const double v = arredonda_valor_centavos(valor);
        t.fieldByName("VALOR").setValue(v);
        t.fieldByName("SALDO").setValue(quitado ? 0.0 : v);
        t.fieldByName("SALDO_LIQUIDO").setValue(quitado ? 0.0 : v);
        if (e_.percentual_cartao_fidelidade > 0) {
            // Points are taken on the rounded value: 1.5 percent of 33.34 is 0.5001, stored as
            // 0.50.
            t.fieldByName("SALDO_CARTAO_FIDELIDADE")
                .setValue(arredonda_valor_centavos(
                    arredonda_valor(e_.percentual_cartao_fidelidade, 3) * v / 100.0));
        }
    }

    // The settlement of the current title, paid whole.
    void baixa(const QDate& data, const db::Value& forma, const QString& descricao, int cheque,
               int operadora) {
        // Call it right after the title it settles, while that row is current. A cheque of -1 and
        // an operadora of 0 mean none; 0 is accepted as a cheque number.
        db::ClientDataSet& t = f_.cdscontas_receber;
        db::ClientDataSet& b = f_.cdsit_contas_receber;
        b.append();
        b.fieldByName("EMPRESA").setValue(empresa_atual);
        // Copying the key from the title instead of the input keeps the pair matched, including
        // the normalised series.
        for (const char* c : {"CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "SERIE", "PARCELA"}) {
            b.fieldByName(c).setValue(t.fieldByName(c).value());
        }
        // One settlement pays the title whole, so the sequence does not go further.
        b.fieldByName("SEQ").setValue(1);
        b.fieldByName("DATA_PAGAMENTO").setValue(data);
        b.fieldByName("VALOR_PAGO")
            .setValue(arredonda_valor_centavos(t.fieldByName("VALOR").asFloat()));
        b.fieldByName("JUROS_PAGO").setValue(0.0);
        b.fieldByName("DESCONTO_CONCEDIDO").setValue(0.0);
        b.fieldByName("FORMA_PAGAMENTO").setValue(forma);
        b.fieldByName("DESCRICAO_FORMA_PAGAMENTO").setAsString(descricao);
        b.fieldByName("CONTA").setValue(codigo(texto_frente_caixa("CONTA")));
        b.fieldByName("DESCRICAO_CONTA").setAsString(texto_frente_caixa("DESCRICAO_CONTA"));
        if (cheque >= 0) {
            b.fieldByName("CHEQUE_RECEBIDO").setValue(cheque);
        }
        if (operadora > 0) {
            b.fieldByName("OPERADORA_CARTAO").setValue(operadora);
        }
        b.post();
    }

    // One line per payment form, however many titles the form made. For a coupon of 80.00 paid
    // with a 100.00 note, valor is 80.00 after the change, while recebido holds what the caller
    // gave as received.
    void linhaPagamento(int condicao, double valor, double recebido) {
        db::ClientDataSet& p = f_.cdscupom_fiscal_condicao_pagto;
        p.append();
        p.fieldByName("CONDICAO_PAGAMENTO").setValue(condicao);
        p.fieldByName("VALOR").setValue(arredonda_valor_centavos(valor));
        p.fieldByName("VALOR_RECEBIDO").setValue(arredonda_valor_centavos(recebido));
        p.fieldByName("SUPRIMENTO_CAIXA").setAsString(QStringLiteral("1"));
        p.fieldByName("SANGRIA_CAIXA").setAsString(QStringLiteral("1"));
        p.post();
    }

    void dinheiro() {
        // Written as a negated comparison so that zero, a negative amount and a NaN are all
        // skipped; the change may have brought the amount down to 0.
        if (!(e_.valor_dinheiro > 0)) {
            return;
        }
        titulo(Forma::Dinheiro, e_.cliente_selecionado, e_.data_emissao_documento, hoje_,
               e_.valor_dinheiro, true);
        baixa(hoje_, codigo(texto_empresa_frente_caixa("FORMA_PAGAMENTO_DINHEIRO")),
              texto_empresa_frente_caixa("DESCRICAO_FORMA_PAGTO_DINHEIRO"), -1, 0);
        linhaPagamento(1, e_.valor_dinheiro, e_.recebido_dinheiro);
        // Advanced after the settlement, leaving the next free number to the following form: cash
        // as 1, then three card instalments as 2, 3 and 4.
        ++e_.parcela_titulo;
    }

    // The received-cheque record of the screen's current cheque row; answers its number.
    int registraCheque(db::ClientDataSet& linha) {
        db::ClientDataSet& q = f_.cdscheque_recebido;
        // The number is drawn before the row is posted and handed back, so that the settlement can
        // point to its cheque.
        const auto numero = static_cast<int>(gera_proximo_codigo_frente_caixa(
            f_.Firebird, QStringLiteral("MOV_CHEQUE_RECEBIDO"), ano_atual));
        q.append();
        q.fieldByName("EMPRESA").setValue(empresa_atual);
        q.fieldByName("NUMERO").setValue(numero);
        for (const char* c :
             {"BANCO", "NOME_BANCO", "AGENCIA", "NUMERO_CONTA", "NUMERO_CHEQUE", "VENCIMENTO",
              "CLIENTE", "NOME_CLIENTE", "ENDERECO_CLIENTE", "BAIRRO_CLIENTE", "CEP_CLIENTE",
              "CIDADE", "NOME_CIDADE", "CNPJ_CPF_CLIENTE", "IE_RG_CLIENTE", "FONE_01_CLIENTE",
              "CELULAR_CLIENTE", "TITULAR", "OBSERVACAO"}) {
            copia_coluna(q, linha, c);
        }
        q.fieldByName("EMISSAO").setValue(e_.data_emissao_documento);
        // The cheque's full face value, even when its title was reduced by the change.
        q.fieldByName("VALOR").setValue(
            arredonda_valor_centavos(linha.fieldByName("VALOR").asFloat()));
        q.fieldByName("REFERENCIA").setAsString(e_.historico_titulo);
        q.fieldByName("STATUS").setAsString(QStringLiteral("Pendente"));
        q.fieldByName("CONTA").setValue(codigo(texto_frente_caixa("CONTA")));
        q.fieldByName("DESCRICAO_CONTA").setAsString(texto_frente_caixa("DESCRICAO_CONTA"));
        q.post();
        return numero;
    }

    void cheques() {
        if (!(e_.valor_cheque > 0)) {
            return;
        }
        db::ClientDataSet& t = f_.cdscontas_receber;
        // Needed because valor_cheque is counted down in the loop and no longer holds the total
        // when the payment line is written.
        double soma = 0;
        if (db::ClientDataSet* linhas = e_.cds_cheques_pagamento) {
            // With cheques of 60.00 and 60.00 and 100.00 left after the change, the first title is
            // 60.00 and 40.00 remains; the second is cut to 40.00, and the remainder of -20.00
            // ends the loop. The payment line then gets 100.00.
            for (linhas->first(); !linhas->eof() && e_.valor_cheque > 0; linhas->next()) {
                const double valor = linhas->fieldByName("VALOR").asFloat();
                // The change came out of the cheques: the last title holds only what stayed.
                titulo(Forma::Cheque, e_.cliente_selecionado,
                       linhas->fieldByName("VENCIMENTO").value(), hoje_,
                       arredonda_valor_centavos(valor) > arredonda_valor_centavos(e_.valor_cheque)
                           ? e_.valor_cheque
                           : valor,
                       true);
                soma += t.fieldByName("VALOR").asFloat();
                const int cheque = registraCheque(*linhas);
                baixa(hoje_, codigo(texto_empresa_frente_caixa("FORMA_PAGAMENTO_CHEQUE_CLIENTE")),
                      texto_empresa_frente_caixa("DESCRICAO_PAGTO_CHEQUE_CLIENTE"), cheque, 0);
                ++e_.parcela_titulo;
                e_.valor_cheque = arredonda_valor_centavos(e_.valor_cheque - valor);
            }
        }
        linhaPagamento(3, soma, e_.recebido_cheque);
    }

    // The first active customer registered as the operator of the till's TEF provider, when the
    // chosen card is the company's credit-card payment form; 0: none.
    int operadoraCartao() const {
        const QString forma = texto_empresa_frente_caixa("FORMA_PAGAMENTO_CARTAO_CREDITO");
        // Without the setting there is nothing to compare, and toInt would make it 0, which equals
        // a card form that was not chosen.
        if (forma.isEmpty() || e_.cartao_selecionado != forma.toInt()) {
            return 0;
        }
        const QString provedor = identifica_provedor_tef();
        if (provedor.isEmpty()) {
            return 0;
        }
        db::Statement q(f_.Firebird,
                        "SELECT FIRST 1 (P.CADASTRO) CADASTRO FROM CAD_PESSOA P "
                        "WHERE P.TIPO_CLIENTE = '2' AND P.CLI_INATIVO <> '2' "
                        "AND P.OPERADORA_CARTAO = :OPERADORA");
        q.param("OPERADORA") = provedor;
        q.execute();
        // With 0, cartao makes no operator titles and leaves OPERADORA_CARTAO unset.
        return q.next() ? q.fieldByName("CADASTRO").asInteger() : 0;
    }

    // Makes one settled title per instalment and, when an operator is registered, an open title of
    // the same number and value in the operator's name. Rounding is settled afterwards on the last
    // instalment, so that the titles add up to the card amount.
    void cartao() {
        if (!(e_.valor_cartao > 0)) {
            return;
        }
        db::ClientDataSet& t = f_.cdscontas_receber;
        db::ClientDataSet& b = f_.cdsit_contas_receber;
        const int operadora = operadoraCartao();
        const int n = e_.quantidade_parcelas_cartao;
        const bool parcelado =
            texto_empresa_frente_caixa("DIGITA_QUANTIDADE_PARCELAS_TEF") == QLatin1String("2");
        const bool debito = e_.descricao_cartao_selecionado == QLatin1String("Cartao Debito");
        const db::Value forma =
            e_.cartao_selecionado > 0 ? db::Value(e_.cartao_selecionado) : db::Value();
        double soma = 0;
        for (int i = 1; i <= n; ++i) {
            // Issued on 10 January, the first instalment falls due on 9 February, 30 days and not
            // a calendar month later. Debit cards, and tills that do not ask for instalments, use
            // the issue date.
            const QDate vencimento = parcelado && !debito
                                         ? e_.data_emissao_documento.addDays(30 * i)
                                         : e_.data_emissao_documento;
            // 100.00 in 3 gives 33.33 each and leaves 0.01 over; 200.00 in 3 gives 66.67 each and
            // leaves -0.01. With n at 0 the loop body does not run, so there is no division.
            const double valor = arredonda_valor_centavos(e_.valor_cartao / n);
            titulo(Forma::Cartao, e_.cliente_selecionado, vencimento, vencimento, valor, true);
            // Must precede the operator's title, which becomes the current row and would otherwise
            // be the one settled.
            baixa(vencimento, forma, e_.forma_pagamento_ecf, -1, operadora);
            soma += valor;
            if (operadora > 0) {
                // What the operator owes for the same instalment.
                titulo(Forma::Cartao, operadora, vencimento, vencimento, valor, false);
            }
            ++e_.parcela_titulo;
        }
        // Both sides are rounded first, since soma collects binary residues with each addition.
        const double resto =
            arredonda_valor_centavos(e_.valor_cartao) - arredonda_valor_centavos(soma);
        if (n > 0 && arredonda_valor_centavos(resto) != 0) {
            // The rest goes to the last instalment: the customer's title with its settlement,
            // and the operator's title of the same instalment.
            const int parcela = e_.parcela_titulo - 1;
            // The set may hold other rows, so the document, number, series and till are matched
            // besides the instalment. CLIENTE is left out on purpose of the match: the customer's
            // and the operator's titles share the rest.
            const auto desta_parcela = [this, parcela](db::ClientDataSet& ds) {
                return ds.fieldByName("PARCELA").asInteger() == parcela &&
                       ds.fieldByName("DOCUMENTO").asString() == e_.tipo_documento &&
                       ds.fieldByName("NUMERO").asInteger() == e_.numero_documento &&
                       ds.fieldByName("SERIE").asString().toInt() ==
                           e_.serie_documento.trimmed().toInt() &&
                       ds.fieldByName("CAIXA").asString() == numero_caixa;
            };
            // Goes through all rows without stopping, because up to two titles of this run match.
            for (int r = t.recordCount(); r >= 1; --r) {
                t.setRecNo(r);
                if (desta_parcela(t)) {
                    // Read before the edit: the balance tells the operator's open title from the
                    // customer's settled one, and valorTitulo needs that to write the new balance.
                    // With 0.01 left over, both go from 33.33 to 33.34.
                    const bool aberto = t.fieldByName("SALDO").asFloat() != 0;
                    t.edit();
                    valorTitulo(t.fieldByName("VALOR").asFloat() + resto, !aberto);
                    t.post();
                }
            }
            for (int r = b.recordCount(); r >= 1; --r) {
                b.setRecNo(r);
                if (desta_parcela(b) &&
                    b.fieldByName("CLIENTE").asInteger() == e_.cliente_selecionado) {
                    b.edit();
                    b.fieldByName("VALOR_PAGO")
                        .setValue(arredonda_valor_centavos(b.fieldByName("VALOR_PAGO").asFloat() +
                                                           resto));
                    b.post();
                    // The operator's title has no settlement, so the first match ends the search.
                    break;
                }
            }
        }
        linhaPagamento(e_.tipo_cartao_pagamento, e_.valor_cartao, e_.recebido_cartao);
    }

    // Follows the instalment rows as the dialog made them: a title for each, open and without a
    // payment date, and no settlement. The payment line uses the whole amount, not the sum of the
    // rows.
    void crediario() {
        if (!(e_.valor_crediario > 0)) {
            return;
        }
        int condicao = 0;
        if (db::ClientDataSet* linhas = e_.cds_parcelas_crediario) {
            bool primeira = true;
            for (linhas->first(); !linhas->eof(); linhas->next()) {
                if (primeira) {
                    // The condition is taken from the first row and stands for the whole plan;
                    // when it is missing or not above 0, the line below falls back to 2.
                    condicao = linhas->fieldByName("CONDICAO_PAGAMENTO").asInteger();
                    primeira = false;
                }
                titulo(Forma::Crediario, e_.cliente_selecionado,
                       linhas->fieldByName("VENCIMENTO").value(), {},
                       linhas->fieldByName("VALOR").asFloat(), false);
                ++e_.parcela_titulo;
            }
        }
        linhaPagamento(condicao > 0 ? condicao : 2, e_.valor_crediario, e_.valor_crediario);
    }

    // One open title for the whole amount, due on the date the dialog gave, and no settlement.
    void convenio() {
        if (!(e_.valor_convenio > 0)) {
            return;
        }
        titulo(Forma::Convenio, e_.cliente_selecionado, e_.vencimento_convenio, {},
               e_.valor_convenio, false);
        linhaPagamento(8, e_.valor_convenio, e_.recebido_convenio);
        ++e_.parcela_titulo;
    }

    EntradaFinanceiroCupom& e_;
    Tdm_frente_caixa& f_;
    // Read once at construction, so a run that passes midnight still dates its payments alike.
    QDate hoje_;
};

}  // namespace financeiro_cupom_interno

using namespace financeiro_cupom_interno;

// Leaves the paid and received amounts of the payment forms for the caller to fill in; without
// them gera_financeiro_cupom makes no rows. The coupon data set must stand on the sale's row.
EntradaFinanceiroCupom monta_entrada_financeiro_cupom(db::ClientDataSet& cupom,
                                                      const TrocaPagamento& troca) {
    EntradaFinanceiroCupom e;
    e.tipo_documento = QStringLiteral("CF");
    e.numero_documento = cupom.fieldByName("NUMERO").asInteger();
    e.serie_documento = cupom.fieldByName("ANO").asString();
    e.parcela_titulo = 1;
    e.data_emissao_documento = cupom.fieldByName("EMISSAO").asDate();
    e.cliente_selecionado = cupom.fieldByName("CLIENTE").asInteger();
    e.vendedor_selecionado = cupom.fieldByName("VENDEDOR").asInteger();
    e.historico_titulo =
        QStringLiteral("CUPOM FISCAL Nº ") + cupom.fieldByName("NUMERO_CUPOM_FISCAL").asString();
    e.observacao_documento = cupom.fieldByName("OBSERVACAO").asString();
    e.nome_cliente = cupom.fieldByName("NOME_CLIENTE").asString();
    e.nome_vendedor = cupom.fieldByName("NOME_VENDEDOR").asString();
    e.total_cupom_fiscal = cupom.fieldByName("TOTAL_CUPOM_FISCAL").asFloat();
    e.numero_cupom_fiscal = cupom.fieldByName("NUMERO_CUPOM_FISCAL").asInteger();
    e.numero_cartao_fidelidade = cupom.fieldByName("NUMERO_CARTAO_FIDELIDADE").asInteger();
    e.percentual_cartao_fidelidade = cupom.fieldByName("PERCENTUAL_CARTAO_FIDELIDADE").asFloat();
    e.tipo_cartao_pagamento = troca.tipo_cartao_pagamento;
    e.descricao_cartao_selecionado = troca.descricao_cartao_selecionado;
    e.quantidade_parcelas_cartao = troca.quantidade_parcelas_cartao;
    e.cartao_selecionado = troca.cartao_selecionado;
    e.forma_pagamento_ecf = troca.forma_pagamento_ecf;
    // Points into troca's own row sets without taking ownership, so troca must live until the
    // financial rows are made.
    e.cds_cheques_pagamento = &*troca.cds_cheques_pagamento;
    e.cds_parcelas_crediario = &*troca.cds_parcelas_crediario;
    e.convenio_selecionado = troca.convenio_selecionado;
    e.vencimento_convenio = troca.vencimento_convenio;
    return e;
}

// In cents throughout: an amount that is all change becomes 0, not a residue of the binary
// subtraction that would still make a title.
double desconta_troco_cupom(EntradaFinanceiroCupom& e) {
    // Store credit and agreement stay out: change can come just from what was handed over. With a
    // total of 100.00, 30.00 in cash and 70.00 on credit, the base is 30.00 and there is no
    // change.
    const double base_troco =
        arredonda_valor_centavos(e.valor_dinheiro + e.valor_cheque + e.valor_cartao);
    const double total = arredonda_valor_centavos(e.total_cupom_fiscal);
    const double troco = total < base_troco ? arredonda_valor_centavos(base_troco - total) : 0;
    double falta = troco;
    if (falta > 0) {
        // Cash gives the change first, then cheques, then the card. For a total of 100.00 with
        // 5.00 in cash and 120.00 in cheques the change is 25.00: cash drops to 0, 20.00 is still
        // owed, and the cheques drop to 100.00.
        for (double* valor : {&e.valor_dinheiro, &e.valor_cheque, &e.valor_cartao}) {
            if (arredonda_valor_centavos(*valor) > falta) {
                *valor = arredonda_valor_centavos(*valor - falta);
                falta = 0;
            } else {
                // Also taken when the amount equals what is owed, which leaves both at exactly 0.
                falta = arredonda_valor_centavos(falta - arredonda_valor_centavos(*valor));
                *valor = 0;
            }
        }
    }
    // The full change, not what is left in falta, which has been counted down.
    return troco;
}

// Answers the change. After success the record holds the reduced amounts and the advanced counter,
// so running it again on the same record would not repeat the same result; after an exception it
// is as it came.
double gera_financeiro_cupom(EntradaFinanceiroCupom& entrada) {
    return Gerador(entrada).gera();
}

void rateia_desconto_acrescimo_cupom(db::ClientDataSet& itens, const RateioCupom& r) {
    const auto parte = [&r](double total, double valor) {
        // Shares have three decimals. A base of 0 gives shares of 0 instead of a division by zero,
        // and the whole amount then reaches the first item as the remainder.
        return r.base != 0 ? arredonda_valor(total * valor / r.base, 3) : 0.0;
    };
    double soma_juros = 0;
    double soma_desconto = 0;
    int primeiro = 0;
    for (itens.first(); !itens.eof(); itens.next()) {
        if (itens.fieldByName("STATUS").asString() != QLatin1String("Faturado")) {
            continue;
        }
        // Record numbers start at 1, so 0 can mean that no "Faturado" item was found.
        if (primeiro == 0) {
            primeiro = itens.recNo();
        }
        const double total = itens.fieldByName("TOTAL").asFloat();
        itens.edit();
        itens.fieldByName("VALOR_JUROS_RATEADO").setValue(parte(total, r.valor_juros));
        itens.fieldByName("VALOR_DESCONTO_RATEADO").setValue(parte(total, r.valor_desconto));
        itens.post();
        soma_juros += itens.fieldByName("VALOR_JUROS_RATEADO").asFloat();
        soma_desconto += itens.fieldByName("VALOR_DESCONTO_RATEADO").asFloat();
    }
    if (primeiro == 0) {
        return;
    }
    // Three items of 10.00 sharing a discount of 1.00 get 0.333 each, 0.999 in all; the missing
    // 0.001 goes to the first, which ends with 0.334. The remainder can also be negative.
    const double resto_juros = arredonda_valor(r.valor_juros, 3) - arredonda_valor(soma_juros, 3);
    const double resto_desconto =
        arredonda_valor(r.valor_desconto, 3) - arredonda_valor(soma_desconto, 3);
    if (arredonda_valor(resto_juros, 3) == 0 && arredonda_valor(resto_desconto, 3) == 0) {
        return;
    }
    itens.setRecNo(primeiro);
    itens.edit();
    for (const auto& [coluna, resto] : {std::pair{"VALOR_JUROS_RATEADO", resto_juros},
                                        std::pair{"VALOR_DESCONTO_RATEADO", resto_desconto}}) {
        db::Field& f = itens.fieldByName(coluna);
        f.setValue(arredonda_valor(f.asFloat() + resto, 3));
    }
    itens.post();
}

void rateia_desconto_acrescimo_cupom() {
    Tdm_frente_caixa& f = *dm_frente_caixa;
    db::ClientDataSet& c = f.cdscupom_fiscal;
    RateioCupom r;
    r.valor_juros = c.fieldByName("VALOR_JUROS").asFloat();
    r.valor_desconto = c.fieldByName("VALOR_DESCONTO").asFloat();
    r.base = c.fieldByName("TOTAL_PRODUTO").asFloat() + c.fieldByName("TOTAL_SERVICO").asFloat();
    // With neither amount above 0 the items are left as they are, including shares they may
    // already hold.
    if (!(r.valor_juros > 0) && !(r.valor_desconto > 0)) {
        return;
    }
    db::ClientDataSet& itens = f.cdsit_cupom_fiscal;
    // Items still to be saved are the coupon's own: reopening would lose them.
    if (!itens.active() || itens.changeCount() == 0) {
        itens.close();
        // The key comes from the current coupon row, which must therefore be the sale's.
        for (const char* k : {"EMPRESA", "CAIXA", "ANO", "NUMERO"}) {
            f.MOV_IT_CUPOM_FISCAL.param(k) = c.fieldByName(k).value();
        }
        itens.open();
    }
    rateia_desconto_acrescimo_cupom(itens, r);
}

}  // namespace zx
