// The typed cells of the sales invoice's product lines and the invoice discount: each takes the
// text the user typed, checks it against the product's rules and the company's switches, stores
// it (or a corrected value, or nothing) and works out what follows from it.

#include "sales/campos_item_nota.h"

#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/numero_editado.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/rotinas_venda.h"
#include "sales/ufuncoes_nfe.h"
#include "sales/umov_nota_fiscal_venda.h"

#include <QRegularExpression>

#include <cmath>

namespace zx {

namespace {

using EstadoLinhaCampo = db::ClientDataSet::State;

const QString kCrCampo = QStringLiteral("\r");

// A column the company query lacks reads as an empty string, so a switch compared with "1" or "2"
// then counts as off.
QString empresaCampo(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

// A missing or null column gives 0, which the callers take as no limit set.
double empresaValorCampo(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// A quotient that cannot be worked out (a zero or missing divisor) counts as 0, as the
// system's arithmetic failures do.
double finitoOuZero(double v) {
    // With VALOR or QUANTIDADE at 0, 100.0 / 0 is infinite, and times a discount of 0 it is NaN.
    // Both come out as 0 here, so neither reaches a field or a comparison with the limit.
    return std::isfinite(v) ? v : 0.0;
}

// The typed text as a number, or the conversion's message and the field left as it was.
double numeroOuRecusa(const QString& t) {
    // Callers convert before calling edita(), so a refused text does not put the dataset into edit
    // mode.
    const std::optional<double> v = le_numero_digitado(t);
    if (!v) {
        // The call with `true` must not return, because *v is read right after it without another
        // test.
        mostra_mensagem(
            QStringLiteral("'") + t + QStringLiteral("' não é um número válido. Verifique..."),
            true);
    }
    return *v;
}

// A number kept in the line with `casas` places (a column the schema keeps as text gets the
// same digits).
void poeNumeroItem(db::Field& f, double v, int casas) {
    // Rounding comes before the type is looked at, so text and numeric columns hold the same
    // figure.
    const double r = arredonda_valor(finitoOuZero(v), casas);
    const auto tipo = f.dataType();
    if (tipo == db::ColumnInfo::Type::String || tipo == db::ColumnInfo::Type::FixedChar) {
        // Fixed notation keeps trailing zeros and a decimal point: 12.5 with four places is stored
        // as "12.5000".
        f.setAsString(QString::number(r, 'f', casas));
    } else {
        f.setValue(r);
    }
}

// The current line with its product and nature read again, for the tax routines.
FontesItemNota fontesItemAtual(NotaFiscalVenda& nf) {
    // Reopens the shared qryproduto and qrynatureza_operacao for the line the cursor is on.
    // Anything read from those queries before this call may belong to another product or nature,
    // so take values from them again afterwards.
    db::ClientDataSet& it = nf.cdsit_nota_venda_produto;
    nf.dspproduto.param("EMPRESA") = empresa_atual;
    nf.dspproduto.param("CADASTRO") = it.fieldByName("PRODUTO").asInteger();
    nf.dspproduto.abre(nf.qryproduto);
    nf.dspnatureza_operacao.param("EMPRESA") = empresa_atual;
    nf.dspnatureza_operacao.param("CADASTRO") = it.fieldByName("NATUREZA_OPERACAO").asString();
    nf.dspnatureza_operacao.abre(nf.qrynatureza_operacao);
    return {it,
            nf.cdsnota_fiscal_venda,
            nf.qryproduto,
            nf.qrynatureza_operacao,
            dm->qryempresa,
            [&nf]() -> db::ClientDataSet& {
                // The customer is queried when a tax routine calls this function, not when the
                // sources are built. It captures nf by reference, so nf must outlive the returned
                // value.
                nf.dspcliente.param("CADASTRO") =
                    nf.cdsnota_fiscal_venda.fieldByName("CLIENTE").asInteger();
                nf.dspcliente.abre(nf.qrycliente);
                return nf.qrycliente;
            }};
}

// A rate or base cell of one tax: the value it gives by hand, and what follows outside manual mode.
struct CelulaImposto {
    // Applies to a cell typed outside manual mode: Cadeia reruns the line's taxes, Nada stops at
    // storing the number, Interestadual refreshes the interstate rates.
    enum Fora { Cadeia, Nada, Interestadual };
    const char* campo;
    const char* valor;
    const char* base;
    const char* aliquota;
    Fora fora;
};

// In each row `campo` repeats either the base or the rate, the one being typed. The installed
// handlers keep references to these rows, so the table must have static lifetime.
const CelulaImposto kCelulasImposto[] = {
    {"ALIQUOTA_IMPORTACAO", "VALOR_IMPORTACAO", "BASE_CALCULO_IMPORTACAO", "ALIQUOTA_IMPORTACAO",
     CelulaImposto::Cadeia},
    {"ALIQUOTA_ICMS", "VALOR_ICMS", "BASE_ICMS", "ALIQUOTA_ICMS", CelulaImposto::Cadeia},
    {"ALIQUOTA_IPI", "VALOR_IPI", "BASE_IPI", "ALIQUOTA_IPI", CelulaImposto::Cadeia},
    {"BASE_CALCULO_IMPORTACAO", "VALOR_IMPORTACAO", "BASE_CALCULO_IMPORTACAO",
     "ALIQUOTA_IMPORTACAO", CelulaImposto::Nada},
    {"BASE_IPI", "VALOR_IPI", "BASE_IPI", "ALIQUOTA_IPI", CelulaImposto::Nada},
    {"BASE_ICMS", "VALOR_ICMS", "BASE_ICMS", "ALIQUOTA_ICMS", CelulaImposto::Interestadual},
};

// Handlers for the typed cells, all working on the line the dataset cursor is on. The usual path
// is to convert the text, run the checks that may refuse it, call edita(), store the number and
// recalculate. The price, quantity and discount handlers read the product between edita() and
// storing, as their limits and messages come from it.
class CamposItemNota {
public:
    explicit CamposItemNota(Tfrmmov_nota_fiscal_venda& j) : j_(j), nf_(j.nota()) {}

    void instalaItens();
    void instalaCabecalho();

private:
    db::ClientDataSet& it() { return nf_.cdsit_nota_venda_produto; }
    db::ClientDataSet& nota() { return nf_.cdsnota_fiscal_venda; }
    db::Field& campo(const char* c) { return it().fieldByName(c); }
    double v(const char* c) { return campo(c).asFloat(); }
    QString cab(const char* c) { return nota().fieldByName(c).asString(); }
    // Reads whatever product qryproduto holds, so leProduto() or fontesItemAtual() must have run
    // for the current line first.
    double pr(const char* c) { return nf_.qryproduto.fieldByName(c).asFloat(); }
    QString prTexto(const char* c) { return nf_.qryproduto.fieldByName(c).asString(); }

    // A number cell: left as it was (its editor handing the stored value back), it changes
    // nothing of the line, neither the number nor what the handler works out from it.
    void liga(const char* c, void (CamposItemNota::*h)(const QString&)) {
        // A field the dataset does not have is skipped, and the other cells still get their
        // handlers.
        if (db::Field* f = it().findField(c)) {
            f->onSetText = [this, h](db::Field& campo, const QString& t) {
                if (intocada(campo, t)) {
                    return;
                }
                (this->*h)(t);
            };
        }
    }
    // Six places is the finest precision these handlers store (VALOR in preco()), so the
    // comparison does not take a stored price for a changed one.
    static bool intocada(const db::Field& campo, const QString& t) {
        return !ui::numeroDaCelula(campo, t, 6).alterado;
    }
    // A rate or base: typed, kept at two places; left as it was, the stored number stays. Either
    // way what follows from it is worked out again, as retyping a base is how the line's rates
    // are brought up to date.
    void poeDigitado(const char* c, const QString& t) {
        // The untouched test has to come before conversion and storing, as it compares the text
        // with the number still in the field.
        const bool mantida = intocada(campo(c), t);
        const double x = mantida ? 0.0 : numeroOuRecusa(t);
        edita();
        if (!mantida) {
            poeNumeroItem(campo(c), x, 2);
        }
    }
    // Acts in Browse state alone: a line already being inserted or edited keeps its state and
    // pending changes.
    void edita() {
        if (it().state() == EstadoLinhaCampo::Browse) {
            it().edit();
        }
    }
    bool leProduto();
    bool unidadeFracionaria();
    bool manual();
    bool complementar() { return cab("FINALIDADE_EMISSAO_NFE") == QLatin1String("Complementar"); }
    // Needs both the company switch and the invoice's own choice. A discount of 0 passes, so an
    // existing discount can still be cleared.
    bool precoVistaPromocao(double x) {
        return empresaCampo("USA_DESCONTO_PRECO_A_VISTA") == QLatin1String("1") &&
               cab("UTILIZAR_PRECO_PROMOCAO") == QLatin1String("2") && x > 0;
    }
    // A limit of 0 or a missing one turns the check off even when the switch is on.
    bool limiteDesconto() {
        return empresaCampo("UTILIZA_LIMITE_DESCONTO_VENDA") == QLatin1String("2") &&
               empresaValorCampo("PERCENTUAL_LIMITE_DESCONTO") > 0;
    }
    // Both sides are rounded to two places and equality is allowed: with a limit of 5, a discount
    // of 5.004 passes as 5.00 while 5.01 is above it.
    bool acimaDoLimite(double percentual) {
        return arredonda_valor(empresaValorCampo("PERCENTUAL_LIMITE_DESCONTO"), 2) <
               arredonda_valor(percentual, 2);
    }
    // The global screen title is set to this window's title after the password is asked, whether
    // or not it was accepted.
    bool senhaPrevencao() {
        const bool ok = confirma_senha_prevencao();
        titulo_tela_atual = j_.windowTitle();
        return ok;
    }
    // Shows both limits whichever one was crossed. The product must have been read already, since
    // the description and limits come from qryproduto. The mask sets the places shown: six for a
    // typed price, two for discounts.
    QString perguntaPreco(bool abaixo, const QString& mascara) {
        return QStringLiteral("O Valor Digitado do Produto ") + prTexto("DESCRICAO") +
               (abaixo ? QStringLiteral(" se encontra abaixo do Preço Mínimo Permitido.")
                       : QStringLiteral(" se encontra acima do Preço Máximo Permitido.")) +
               kCrCampo + kCrCampo + QStringLiteral("Preço Mínimo Permitido  ==> ") +
               ui::formataNumero(pr("PRECO_VENDA_MINIMO"), mascara) + kCrCampo +
               QStringLiteral("Preço Máximo Permitido ==> ") +
               ui::formataNumero(pr("PRECO_VENDA_MAXIMO"), mascara) + kCrCampo + kCrCampo +
               QStringLiteral("Desejas continuar mesmo assim ?");
    }
    void cadeia();
    // Works from the base and rate as stored in the line, so a typed cell must be saved first. A
    // base of 200 and a rate of 18 give 200 / 100 * 18 = 36.00.
    void derivado(const char* valor, const char* base, const char* aliquota) {
        poeNumeroItem(campo(valor), v(base) / 100.0 * v(aliquota), 2);
    }

    void quantidade(const QString& t);
    void preco(const QString& t);
    void percentualDesconto(const QString& t);
    void valorDesconto(const QString& t);
    void valorInvoice(const QString& t);
    void celulaImposto(const CelulaImposto& c, const QString& t);
    void aliquotasInterestaduais();
    void substituicao(const char* c, const QString& t);
    void situacao(const char* c, const char* tabela, const QString& t);
    void descontoNota(const QString& t);

    Tfrmmov_nota_fiscal_venda& j_;
    NotaFiscalVenda& nf_;
    // Written anew by preco() and percentualDesconto() before each comparison; valorDesconto()
    // uses a local value instead.
    double valor_unitario_liquido = 0;  // the net unit price compared with the limits
};

// Besides answering whether the product exists, this leaves it open in qryproduto for pr() and
// prTexto(). When it is false the callers store the number without price, fraction or stock
// checks.
bool CamposItemNota::leProduto() {
    nf_.dspproduto.param("EMPRESA") = empresa_atual;
    nf_.dspproduto.param("CADASTRO") = campo("PRODUTO").asInteger();
    nf_.dspproduto.abre(nf_.qryproduto);
    return nf_.qryproduto.fieldByName("CADASTRO").asInteger() > 0;
}

bool CamposItemNota::unidadeFracionaria() {
    db::Statement st(
        dm->Firebird,
        "SELECT U.PERMITE_QUANTIDADE_FRACIONARIA FROM CAD_PRODUTO P "
        "JOIN CAD_UNIDADE_MEDIDA_PRODUTO U ON U.EMPRESA = P.EMPRESA AND U.CADASTRO = P.UNIDADE "
        "WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = campo("PRODUTO").asInteger();
    st.execute();
    // A product without a matching unit row counts as not allowing fractions. next() has to
    // succeed before the column is read.
    const bool sim = st.next() && st.field(0).asString() == QLatin1String("2");
    st.close();
    return sim;
}

// Taxes by hand: a manual-tax first nature, or a complementary invoice.
bool CamposItemNota::manual() {
    return complementar() || nf_.natureza_utiliza_imposto_manual();
}

// Redoes the taxes alone; recalcula_item_nota() also works out the line total before them.
void CamposItemNota::cadeia() {
    calcula_impostos_item_nota(fontesItemAtual(nf_));
}

void CamposItemNota::quantidade(const QString& t) {
    const double q = numeroOuRecusa(t);
    const double conversao = v("CONVERSAO");
    // Conversions of 0 and 1 both mean that there is none. Any other value refuses the change
    // before edita(), so the line keeps its quantity and discount.
    if (conversao != 1 && conversao != 0) {
        mostra_mensagem(
            QStringLiteral("O código de barras informado possui conversão, não é possível alterar "
                           "a quantidade. Verifique..."));
        return;
    }
    edita();
    db::Field& quantidade = campo("QUANTIDADE");
    // The order of the tests matters: an unknown product has no unit or stock to check, and a
    // fraction the unit refuses is turned down before stock is looked at. For 2.5 the whole part 2
    // differs from 2.5, so a unit without fractions stores 0.
    if (!leProduto()) {
        poeNumeroItem(quantidade, q, 4);
    } else if (!unidadeFracionaria() &&
               std::trunc(arredonda_valor(q, 4)) != arredonda_valor(q, 3)) {
        mostra_mensagem(
            QStringLiteral("A Unidade de Venda do Produto ") + prTexto("DESCRICAO") + kCrCampo +
            QStringLiteral(
                "Não permite Efetuar uma Venda com Quantidade Fracionária. Verifique..."));
        poeNumeroItem(quantidade, 0, 4);
    } else {
        // The quantity is stored first because the stock check takes it back from the field,
        // rounded to four places. If the check fails, it is replaced by 0.
        poeNumeroItem(quantidade, q, 4);
        if (!nf_.verifica_estoque_item(prTexto("DESCRICAO"), prTexto("CONTROLA_ESTOQUE"),
                                       cab("NOTA_FISCAL_ENTRADA"), quantidade.asFloat(),
                                       pr("ESTOQUE_MINIMO"), pr("ESTOQUE_EMPENHADO"),
                                       pr("ESTOQUE"))) {
            poeNumeroItem(quantidade, 0, 4);
        }
    }
    // Replaces whatever percentage the line had, including one typed by hand, with the one for the
    // quantity now stored. That quantity is 0 when a check above refused the typed number.
    campo("PERCENTUAL_DESCONTO")
        .setValue(obtem_percentual_desconto_quantidade(campo("PRODUTO").asInteger(),
                                                       quantidade.asFloat()));
    recalcula_item_nota(nf_);
}

void CamposItemNota::preco(const QString& t) {
    const double valor = numeroOuRecusa(t);
    edita();
    if (leProduto()) {
        double n = valor;
        // The limits are compared with the price after the line's discount, but the price stored
        // is the typed one. A price of 20 with a 10% discount is tested as 18 and kept as 20.
        if (v("PERCENTUAL_DESCONTO") > 0) {
            n = finitoOuZero(n - n * v("PERCENTUAL_DESCONTO") / 100.0);
        }
        valor_unitario_liquido = arredonda_valor(n, 6);
        const double minimo = pr("PRECO_VENDA_MINIMO");
        const double maximo = pr("PRECO_VENDA_MAXIMO");
        // A limit of 0 means no limit, and a net price equal to a limit is accepted. `acima` is
        // ruled out when `abaixo` holds, so at most one question is asked.
        const bool abaixo = minimo > valor_unitario_liquido && minimo > 0;
        const bool acima = !abaixo && maximo > 0 && maximo < valor_unitario_liquido;
        if (abaixo || acima) {
            // One password rule guards both limits.
            if (mostra_confirmacao(perguntaPreco(abaixo, QStringLiteral(",0.000000"))) &&
                (empresaCampo("UTILIZA_SENHA_PRECO_MINIMO") != QLatin1String("2") ||
                 senhaPrevencao())) {
                // Reached after the user says yes and, where the company asks for it, the password
                // is accepted. Answering no skips the password, and VALOR keeps its previous
                // number.
                poeNumeroItem(campo("VALOR"), valor, 6);
            }
        } else {
            poeNumeroItem(campo("VALOR"), valor, 6);
        }
    } else {
        poeNumeroItem(campo("VALOR"), valor, 6);
    }
    // Runs after a refused price too, so total and taxes are worked out from the price still in
    // the line.
    recalcula_item_nota(nf_);
}

void CamposItemNota::percentualDesconto(const QString& t) {
    const std::optional<double> lido = le_numero_digitado(t);
    if (!lido) {
        mostra_mensagem(QStringLiteral("Percentual de Desconto do Produto Inválido. Verifique..."),
                        true);
    }
    const double d = *lido;
    // This check and the limit below can end the handler, so both come before edita(): a refusal
    // leaves the line and its state alone.
    if (precoVistaPromocao(d)) {
        mostra_mensagem(
            QStringLiteral("Não é Permitido Efetuar Desconto nos Produtos com Preço a Vista / "
                           "Promoção. Verifique..."));
        return;
    }
    if (limiteDesconto() && acimaDoLimite(d)) {
        mostra_mensagem(
            QStringLiteral("Percentual de Desconto Máximo na Venda Atingido. Verifique com o "
                           "Administrador do Sistema..."));
        // The password lifts the percentage limit; the product's minimum and maximum price are
        // still checked below.
        if (!senhaPrevencao()) {
            return;
        }
    }
    edita();
    db::Field& percentual = campo("PERCENTUAL_DESCONTO");
    if (leProduto()) {
        double n = v("VALOR");
        if (d > 0) {
            n = finitoOuZero(n - n * d / 100.0);
        }
        // The net price is rounded to two places here, where preco() uses six. A VALOR of 20 with
        // 10% typed gives 18.00.
        valor_unitario_liquido = arredonda_valor(n, 2);
        const double minimo = pr("PRECO_VENDA_MINIMO");
        const double maximo = pr("PRECO_VENDA_MAXIMO");
        if (minimo > valor_unitario_liquido && minimo > 0) {
            // Confirmed below the minimum, the discount keeps two places only.
            if (mostra_confirmacao(perguntaPreco(true, QStringLiteral(",0.00")))) {
                poeNumeroItem(percentual, d, 2);
            }
        } else if (maximo >= valor_unitario_liquido || !(maximo > 0)) {
            // Taken when the net price is within the maximum, or when the maximum is 0 and so sets
            // no ceiling.
            poeNumeroItem(percentual, d, 3);
        } else if (mostra_confirmacao(perguntaPreco(false, QStringLiteral(",0.00")))) {
            poeNumeroItem(percentual, d, 3);
        }
    } else {
        poeNumeroItem(percentual, d, 3);
    }
    recalcula_item_nota(nf_);
}

void CamposItemNota::valorDesconto(const QString& t) {
    const std::optional<double> lido = le_numero_digitado(t);
    if (!lido) {
        mostra_mensagem(QStringLiteral("Valor do Desconto do Produto Inválido. Verifique..."),
                        true);
    }
    const double x = *lido;
    if (precoVistaPromocao(x)) {
        mostra_mensagem(
            QStringLiteral("Não é Permitido Efetuar Desconto nos Produtos com Preço a Vista / "
                           "Promoção. Verifique..."));
        return;
    }
    // The limit is a percentage, so the typed amount is turned into one: 10 off a VALOR of 50
    // times a QUANTIDADE of 4 is 100 / 200 * 10 = 5%. If price or quantity is 0 the result is 0,
    // which does not exceed the limit.
    if (limiteDesconto()) {
        percentual_desconto_item = finitoOuZero(100.0 / (v("VALOR") * v("QUANTIDADE")) * x);
        if (acimaDoLimite(percentual_desconto_item)) {
            mostra_mensagem(
                QStringLiteral("Valor do Desconto Máximo na Venda Atingido. Verifique com o "
                               "Administrador do Sistema..."));
            if (!senhaPrevencao()) {
                return;
            }
        }
    }
    edita();
    db::Field& desconto = campo("VALOR_DESCONTO");
    if (leProduto()) {
        double p = v("VALOR");
        if (x > 0) {
            // The discount covers the whole line, so its share per unit comes off the price: with
            // a VALOR of 50, 10 over 4 units leaves 50 - 2.5 = 47.50 to compare with the limits. A
            // quantity of 0 makes the net price 0.
            p = finitoOuZero(v("VALOR") - x / v("QUANTIDADE"));
        }
        p = arredonda_valor(p, 2);
        const double minimo = pr("PRECO_VENDA_MINIMO");
        const double maximo = pr("PRECO_VENDA_MAXIMO");
        if (minimo > 0 && minimo > p) {
            if (mostra_confirmacao(perguntaPreco(true, QStringLiteral(",0.00")))) {
                poeNumeroItem(desconto, x, 2);
            }
        } else if (maximo > 0 && maximo < p) {
            if (mostra_confirmacao(perguntaPreco(false, QStringLiteral(",0.00")))) {
                poeNumeroItem(desconto, x, 2);
            }
        } else {
            poeNumeroItem(desconto, x, 2);
        }
    } else {
        poeNumeroItem(desconto, x, 2);
    }
    // The percentage follows the discount in force, stored or kept.
    poeNumeroItem(campo("PERCENTUAL_DESCONTO"),
                  100.0 / (v("VALOR") * v("QUANTIDADE")) * v("VALOR_DESCONTO"), 4);
    // Runs even when the user answered no, with the previous VALOR_DISCOUNT still in the line.
    recalcula_item_nota(nf_);
}

// The import's exchange rate is its total in reais over its total in the invoice currency;
// without an invoice total there is no rate, and nothing is stored.
void CamposItemNota::valorInvoice(const QString& t) {
    const double x = numeroOuRecusa(t);
    const double invoice = nota().fieldByName("TOTAL_IMPORTACAO_INVOICE").asFloat();
    // Written as a negated comparison so that NaN is caught along with 0. The division below
    // relies on this message, called with `true`, not returning.
    if (!(std::fabs(invoice) > 0)) {
        mostra_mensagem(
            QStringLiteral(
                "Total Invoice da Importação não Informado. Informe o Total Invoice na aba "
                "Dados da Importação antes do Valor Invoice do Produto. Verifique..."),
            true);
    }
    // The rate is rounded to two places before use: 5234 in reais over 1000 in the invoice
    // currency gives 5.23, not 5.234.
    const double taxa =
        arredonda_valor(nota().fieldByName("TOTAL_IMPORTACAO_REAL").asFloat() / invoice, 2);
    edita();
    poeNumeroItem(campo("VALOR_UNITARIO_INVOICE"), x, 2);
    // Multiplies the invoice price as stored, already at two places: 12.50 at a rate of 5.23 gives
    // 65.3750. VALOR is written directly, so the questions preco() asks about the minimum and
    // maximum do not come up here.
    poeNumeroItem(campo("VALOR"), v("VALOR_UNITARIO_INVOICE") * taxa, 4);
    recalcula_item_nota(nf_);
}

// By hand the tax's value follows from its base and rate; otherwise a rate reruns the chain
// and a typed base is only kept (the next post of the line works it out again), except the
// ICMS base, which brings the interstate rates up to date.
void CamposItemNota::celulaImposto(const CelulaImposto& c, const QString& t) {
    poeDigitado(c.campo, t);
    if (manual()) {
        // Uses the typed cell after rounding: a rate of 18.456 is stored as 18.46, and on a base
        // of 200 the value is 36.92.
        derivado(c.valor, c.base, c.aliquota);
    } else if (c.fora == CelulaImposto::Cadeia) {
        cadeia();
    } else if (c.fora == CelulaImposto::Interestadual) {
        aliquotasInterestaduais();
    }
}

// The interstate rates of the line from its own nature; an interstate rate then stands in for
// the ICMS rate.
void CamposItemNota::aliquotasInterestaduais() {
    // Called to open the line's product, as the tax code and ICMS rate read below come from
    // qryproduto.
    leProduto();
    const QString natureza = campo("NATUREZA_OPERACAO").asString();
    const QString consumidor = cab("NOTA_VENDA_CONSUMIDOR_FINAL");
    const QString estado = empresaCampo("ESTADO");
    const QString cliente = cab("ESTADO_CLIENTE");
    const QString tributo = prTexto("TRIBUTO_ICMS");
    const double aliquota = pr("ALIQUOTA_ICMS");
    poeNumeroItem(
        campo("ALIQUOTA_ICMS_DESTINO"),
        obtem_aliquota_icms_destino(natureza, consumidor, campo("CLASSIFICACAO_FISCAL").asString(),
                                    estado, cliente, tributo, aliquota),
        2);
    poeNumeroItem(campo("ALIQUOTA_FCP_DESTINO"),
                  obtem_aliquota_fcp(natureza, consumidor, estado, cliente, tributo, aliquota), 2);
    poeNumeroItem(
        campo("ALIQUOTA_INTERESTADUAL"),
        obtem_aliquota_interestadual(natureza, consumidor, estado, cliente, tributo, aliquota), 2);
    poeNumeroItem(campo("PERCENTUAL_PARTILHA"),
                  obtem_percentual_partilha_icms(
                      estado, cliente, consumidor, cab("TIPO_IE"), cab("FINALIDADE_EMISSAO_NFE"),
                      natureza, j_.ano_nota_referenciada(), nota().fieldByName("SERIE").asInteger(),
                      nota().fieldByName("NUMERO").asInteger()),
                  2);
    // Tests the rate as just stored, at two places. An interstate rate of 0 leaves the line's ICMS
    // rate as it was.
    if (v("ALIQUOTA_INTERESTADUAL") != 0) {
        poeNumeroItem(campo("ALIQUOTA_ICMS"), v("ALIQUOTA_INTERESTADUAL"), 2);
    }
}

// A manual-tax nature does not stop the substitution chain; only a complementary invoice does.
void CamposItemNota::substituicao(const char* c, const QString& t) {
    poeDigitado(c, t);
    if (!complementar()) {
        cadeia();
    }
}

// A situation code is kept in upper case when its table holds it, and emptied without a word
// otherwise.
void CamposItemNota::situacao(const char* c, const char* tabela, const QString& t) {
    const QString codigo = t.toUpper();
    // A table name cannot be bound as a parameter, so it is joined into the statement; it comes
    // from the fixed list in instalaItens(). The typed code is bound.
    db::Statement st(dm->Firebird,
                     std::string("SELECT COUNT(*) FROM ") + tabela + " WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = codigo;
    st.execute();
    // An empty code is refused whatever the count says, so clearing the cell stores null.
    const bool achou = !codigo.isEmpty() && st.next() && st.field(0).asInteger() > 0;
    st.close();
    edita();
    campo(c).setValue(achou ? db::Value(codigo) : db::Value());
}

void CamposItemNota::descontoNota(const QString& t) {
    const std::optional<double> lido = le_numero_digitado(t);
    if (!lido) {
        mostra_mensagem(QStringLiteral("Valor do Desconto Inválido. Verifique..."), true);
    }
    const double x = *lido;
    if (precoVistaPromocao(x)) {
        mostra_mensagem(
            QStringLiteral("Não é Permitido Efetuar Desconto nos Produtos com Preço a Vista / "
                           "Promoção. Verifique..."));
        return;
    }
    // The discount is measured against products and services together: 50 off 800 of products plus
    // 200 of services is 50 * (100 / 1000) = 5%. With nothing on the invoice yet the percentage
    // becomes 0 and no limit applies.
    if (limiteDesconto() && x > 0) {
        const db::Value produtos = it().aggregateByName("TOTAL_PRODUTO").value();
        double servicos = 0;
        db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
        if (s.active()) {
            db::ClientDataSet c;
            // Adding up through a cloned cursor leaves the service line the user is on where it
            // was.
            c.cloneCursor(s);
            for (c.first(); !c.eof(); c.next()) {
                servicos += c.fieldByName("TOTAL").asFloat();
            }
        }
        percentual_desconto_item = finitoOuZero(
            x * (100.0 / ((produtos.isNull() ? 0.0 : produtos.asDouble()) + servicos)));
        if (percentual_desconto_item > 0 && acimaDoLimite(percentual_desconto_item)) {
            mostra_mensagem(
                QStringLiteral("Valor do Desconto Máximo na Venda Atingido. Verifique com o "
                               "Administrador do Sistema..."));
            if (!senhaPrevencao()) {
                return;
            }
        }
    }
    db::ClientDataSet& n = nota();
    if (n.state() == EstadoLinhaCampo::Browse) {
        n.edit();
    }
    // The discount has to be stored before the total, because calcula_total_nota() is handed the
    // dataset itself and not the typed number.
    poeNumeroItem(n.fieldByName("VALOR_DESCONTO"), x, 2);
    poeNumeroItem(n.fieldByName("TOTAL_NOTA"), calcula_total_nota(n), 2);
}

void CamposItemNota::instalaItens() {
    liga("QUANTIDADE", &CamposItemNota::quantidade);
    liga("VALOR", &CamposItemNota::preco);
    liga("PERCENTUAL_DESCONTO", &CamposItemNota::percentualDesconto);
    liga("VALOR_DESCONTO", &CamposItemNota::valorDesconto);
    liga("VALOR_UNITARIO_INVOICE", &CamposItemNota::valorInvoice);
    for (const CelulaImposto& c : kCelulasImposto) {
        if (db::Field* f = it().findField(c.campo)) {
            // Capturing `c` by reference is valid since it names a row of the static table, not a
            // loop copy. These cells bypass liga() so that retyping the same number still
            // recalculates.
            f->onSetText = [this, &c](db::Field&, const QString& t) { celulaImposto(c, t); };
        }
    }
    for (const char* c :
         {"ALIQUOTA_SUBST_TRIBUTARIA", "MVA_SUBST_TRIBUTARIA", "REDUCAO_SUBST_TRIBUTARIA"}) {
        if (db::Field* f = it().findField(c)) {
            f->onSetText = [this, c](db::Field&, const QString& t) { substituicao(c, t); };
        }
    }
    const std::pair<const char*, const char*> situacoes[] = {
        {"TRIBUTO_ICMS", "CAD_TRIBUTO_ICMS"},
        {"TRIBUTO_SIMPLES_NACIONAL", "CAD_TRIBUTO_SIMPLES_NACIONAL"},
        {"TRIBUTO_IPI", "CAD_TRIBUTO_IPI"}};
    for (const auto& [c, tabela] : situacoes) {
        if (db::Field* f = it().findField(c)) {
            // The pointers are copied into the handler because the local list is gone once this
            // method returns; the string literals they point to remain.
            f->onSetText = [this, c = c, tabela = tabela](db::Field&, const QString& t) {
                situacao(c, tabela, t);
            };
        }
    }
}

void CamposItemNota::instalaCabecalho() {
    if (db::Field* f = nota().findField("VALOR_DESCONTO")) {
        f->onSetText = [this](db::Field&, const QString& t) { descontoNota(t); };
    }
    // The SCAN contingency asks its date and reason on a tab of its own.
    if (db::Field* f = nota().findField("FORMA_EMISSAO_NFE")) {
        f->onSetText = [this](db::Field& campo, const QString& t) {
            // The handler takes over the storing, so the text has to be put into the field here.
            // Any choice other than the SCAN one hides the tab.
            campo.setAsString(t);
            j_.mostraAba(Tfrmmov_nota_fiscal_venda::Aba::Scan,
                         t == QStringLiteral("Contingência SCAN"));
        };
    }
}

}  // namespace

// A "0" is put in front before matching, so an empty text reads as 0 and ",5" as 0.5, while "12"
// stays 12. The comma is the decimal mark: "1.234,5" is refused, and so are a minus sign and a
// leading space, since both end up after the added zero. Trailing spaces are accepted.
std::optional<double> le_numero_digitado(const QString& texto) {
    static const QRegularExpression numero(QStringLiteral("^\\s*\\d+(,\\d*)?\\s*$"));
    const QString t = QStringLiteral("0") + texto;
    if (!numero.match(t).hasMatch()) {
        return std::nullopt;
    }
    QString limpo = t.trimmed();
    limpo.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = limpo.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Import tax comes first and substitution last, so whatever a step writes to the line is in place
// for those after it. Keep the ICMS situation ahead of the ICMS calculation.
void calcula_impostos_item_nota(const FontesItemNota& f) {
    calcula_imposto_importacao_item(f);
    calcula_ipi_item(f);
    calcula_situacao_icms_item(f, OrigemItemNota::JanelaNota);
    calcula_icms_item(f, OrigemItemNota::JanelaNota);
    calcula_substituicao_tributaria_item(f);
}

// One reading of the product and nature serves both steps, and the total is worked out before the
// taxes.
void recalcula_item_nota(NotaFiscalVenda& nf) {
    const FontesItemNota f = fontesItemAtual(nf);
    calcula_total_item_produto(f, OrigemItemNota::JanelaNota);
    calcula_impostos_item_nota(f);
}

// The field handlers hold a plain pointer to the CamposItemNota object, and the afterOpen
// functions share its ownership. Replacing both afterOpen functions without keeping the old ones
// would free the object while the fields still call it.
void liga_campos_item_nota(Tfrmmov_nota_fiscal_venda& janela) {
    // Lives as long as the window; the handlers are put on the fields again whenever the
    // datasets open.
    auto campos = std::make_shared<CamposItemNota>(janela);
    NotaFiscalVenda& nf = janela.nota();
    for (db::ClientDataSet* ds : {&nf.cdsit_nota_venda_produto, &nf.cdsnota_fiscal_venda}) {
        const bool itens = ds == &nf.cdsit_nota_venda_produto;
        // The earlier afterOpen is kept and runs first, so behaviour already attached to the
        // dataset is preserved.
        ds->afterOpen = [campos, itens, antes = ds->afterOpen](db::ClientDataSet& d) {
            if (antes) {
                antes(d);
            }
            itens ? campos->instalaItens() : campos->instalaCabecalho();
        };
        // A dataset that is already open will not fire afterOpen now, so its handlers are
        // installed at once.
        if (ds->active()) {
            itens ? campos->instalaItens() : campos->instalaCabecalho();
        }
    }
    liga_grade_produtos_nota(janela);
}

}  // namespace zx
