// The fiscal coupon on the printer: open, sell, totalise, pay, end with the closing message,
// cancel, and the cash drawer.
#include "app/pos/udm_frente_caixa.h"
#include "common/formatacao.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "pos/fiscal_printer/rotinas_ecf.h"
#include "sales/gera_nfe.h"
#include "sales/rotinas_venda.h"

#include <QStringList>

#include <cmath>

namespace zx::ecf {

namespace {

// Compared letter for letter with an item's type in codigo_aliquota_item, so a text without these
// accents would be coded as goods.
const QString kEcfServico = QStringLiteral("Prestação de Serviço");

// Gives an empty text when the till module is missing, its company dataset is closed or the column
// does not exist. The callers compare the result with "2", so each of these cases reads as the
// option being off.
QString coluna_empresa_cupom(const char* coluna) {
    if (dm_frente_caixa == nullptr || !dm_frente_caixa->qryempresa.active()) {
        return {};
    }
    const db::Field* campo = dm_frente_caixa->qryempresa.findField(coluna);
    return campo != nullptr ? campo->asString() : QString();
}

// The product's CEST and NCM from the till database; empty when the product is not there.
std::pair<QString, QString> cest_ncm_produto(int produto) {
    if (dm_frente_caixa == nullptr) {
        return {};
    }
    db::Statement st(dm_frente_caixa->Firebird,
                     "SELECT CEST, CLASSIFICACAO_FISCAL FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA "
                     "AND CADASTRO = "
                     ":CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = produto;
    st.execute();
    // No row gives two empty texts rather than an error, so a product absent from the till
    // database can still be sold; vende_item_cupom_fiscal then takes its prefix without a CEST.
    if (!st.next()) {
        return {};
    }
    return {st.fieldByName("CEST").asString(), st.fieldByName("CLASSIFICACAO_FISCAL").asString()};
}

// The printer's tax code of an item, by brand.
QString codigo_aliquota_item(const QString& tipo_item, const QString& cst, double aliquota) {
    // Pads on the left to at least four characters: "700" becomes "0700" and "1800" stays as it
    // is. A longer text is not cut.
    const QString digitos = centavos(aliquota).rightJustified(4, QLatin1Char('0'));
    const bool epson_ = marca_epson();
    const bool daruma_ = marca_daruma();
    // Tested before the CST, so a service with a positive rate gets its rate code even under CST
    // 060. A service with a zero rate goes on to the tests below like any other item.
    if (tipo_item == kEcfServico && aliquota > 0) {
        return daruma_ ? QStringLiteral("S") + digitos : digitos;
    }
    if (cst == QLatin1String("060")) {
        return epson_ ? QStringLiteral("F") : QStringLiteral("FF");
    }
    if (cst == QLatin1String("041")) {
        return epson_ ? QStringLiteral("N") : QStringLiteral("NN");
    }
    // Two ways in: CST 040 whatever its rate, or a rate of zero or less under another CST. After
    // this line the rate is positive.
    if (cst == QLatin1String("040") || aliquota <= 0) {
        return epson_ ? QStringLiteral("I") : QStringLiteral("II");
    }
    // Daruma tells goods from services by the letter before the digits, "I1800" against "S1800";
    // the other brands receive the digits alone.
    return daruma_ ? QStringLiteral("I") + digitos : digitos;
}

// Rounds halves away from zero. It serves the comparison in ajuste_liquido, while the amount
// returned there is the plain difference.
double arredonda2(double valor) {
    return std::round(valor * 100) / 100;
}

// The flag and amount of a closing that sends one net adjustment.
std::pair<QString, double> ajuste_liquido(double acrescimo, double desconto) {
    // A surcharge of 5.00 with a discount of 3.00 gives A and 2.00; 3.00 with 5.00 gives D and
    // 2.00. The two are compared to the cent, so a tiny floating-point residue does not choose the
    // flag, and equal amounts go to D.
    if (acrescimo > 0 && desconto > 0) {
        return arredonda2(acrescimo) > arredonda2(desconto)
                   ? std::pair{QStringLiteral("A"), acrescimo - desconto}
                   : std::pair{QStringLiteral("D"), desconto - acrescimo};
    }
    if (desconto > 0) {
        return {QStringLiteral("D"), desconto};
    }
    // Also the answer when there is nothing to adjust: A with zero. The brands that must start the
    // closing with a call can then send it unchanged.
    return {QStringLiteral("A"), acrescimo};
}

// The way totalising, paying and ending report a failure.
void falha_com_pergunta() {
    // The flag goes up first, so it is already set when the TEF mode is ended and the operator is
    // asked. termina_fechamento_cupom_fiscal reads it at its end to decide whether the coupon
    // counts as closed.
    erro_impressora_fiscal = true;
    finaliza_modo_tef_impressora_fiscal();
    pergunta_imprimir_novamente();
}

// Neither returns the outcome nor throws by itself, unlike the Abort used when opening or selling.
// The caller carries on after a failure unless one of the calls inside throws; what remains to be
// tested is erro_impressora_fiscal.
void analisa_com_pergunta(const QString& funcao) {
    if (!analisa_retorno(funcao)) {
        falha_com_pergunta();
    }
}

// The closing message's layout per brand and model.
struct VarianteFechamento {
    // The 48 columns are the default that Daruma keeps. At most one of the flags below is set, and
    // the line layouts of the closing message depend on that.
    int largura = 48;
    bool bematech_40 = false;
    bool bematech_48 = false;
    bool daruma_ = false;
    bool epson_ = false;
};

VarianteFechamento variante_fechamento() {
    VarianteFechamento v;
    if (marca_bematech()) {
        v.bematech_40 = modelo_e("MP-40 FI");
        v.bematech_48 = !v.bematech_40;
        v.largura = v.bematech_40 ? 40 : 48;
    } else if (marca_daruma()) {
        v.daruma_ = true;
    } else if (marca_epson()) {
        v.epson_ = true;
        // The conditional covers both model tests, since || binds tighter: either model gives 57
        // columns, another Epson 56.
        v.largura = modelo_e("TM-T800F") || modelo_e("TM-T900F") ? 57 : 56;
    }
    return v;
}

}  // namespace

// Ends in one of two ways: it returns with cupom_aberto set, or it throws Abort. The caller
// therefore has no result to test and must not sell an item after the exception.
void abre_cupom_fiscal() {
    QString funcao;
    if (marca_bematech()) {
        if (bematech_familia_fi()) {
            funcao = QStringLiteral("Bematech_FI_AbreCupom");
            retorno_impressora_fiscal = chama(bematech.Bematech_FI_AbreCupom, Texto({}));
        } else {
            funcao = QStringLiteral("Bematech_FI_AbreCupomMFD");
            retorno_impressora_fiscal =
                chama(bematech.Bematech_FI_AbreCupomMFD, Texto({}), Texto({}), Texto({}));
        }
    } else if (marca_daruma()) {
        funcao = QStringLiteral("Daruma_FI_AbreCupom");
        retorno_impressora_fiscal = chama(daruma.Daruma_FI_AbreCupom, Texto({}));
    } else if (marca_epson()) {
        funcao = QStringLiteral("EPSON_Fiscal_Abrir_Cupom");
        retorno_impressora_fiscal =
            chama(epson.EPSON_Fiscal_Abrir_Cupom, Texto({}), Texto({}), Texto({}), Texto({}), 1);
    } else {
        // With none of the three brands there is nothing to print on, but the coupon is still
        // marked open so the sale can go on.
        cupom_aberto = true;
        return;
    }
    if (analisa_retorno(funcao)) {
        cupom_aberto = true;
        return;
    }
    if (cupom_aberto_detectado) {
        // A coupon left open by an interrupted sale is cancelled before anything else is sold.
        mostra_mensagem(
            QStringLiteral("O Sistema Detectou que o Cupom Fiscal Encontra-se \"Aberto\". e será "
                           "Cancelado Automaticamente..."));
        cancela_cupom_fiscal();
        cupom_interrompido = true;
    }
    // Reached after a successful automatic cancellation too: the new coupon has not been opened,
    // so the caller has to start the opening again.
    throw Abort();
}

void vende_item_cupom_fiscal(int produto, const QString& codigo_barras, const QString& descricao,
                             const QString& unidade, const QString& tipo_item, const QString& cst,
                             double quantidade, double valor_unitario, double desconto,
                             double aliquota) {
    // Leaves before the database query when there is no printer to sell on. It also lets the last
    // else further down stand for Epson.
    if (!marca_bematech() && !marca_daruma() && !marca_epson()) {
        return;
    }
    const auto [cest, ncm] = cest_ncm_produto(produto);
    // The digits go between # marks ahead of the description. CEST 28.038.00 with NCM 2203.00.00
    // gives "#2803800#22030000#"; without a CEST it is "#22030000#".
    const QString prefixo =
        cest.trimmed().isEmpty()
            ? QStringLiteral("#") + extrai_somente_numeros(ncm) + QStringLiteral("#")
            : QStringLiteral("#") + extrai_somente_numeros(cest) + QStringLiteral("#") +
                  extrai_somente_numeros(ncm) + QStringLiteral("#");
    // The prefix counts towards each brand's length limit. With both codes it takes 18 characters,
    // so Daruma's limit of 29 leaves 11 for the description itself.
    const QString descricao_item = prefixo + descricao;
    // A blank barcode is replaced by the product number, so the printer gets a code in either
    // case. A barcode longer than 14 characters loses its end.
    const QString codigo =
        codigo_barras.trimmed().isEmpty() ? QString::number(produto) : codigo_barras.left(14);
    const QString aliquota_item = codigo_aliquota_item(tipo_item, cst, aliquota);

    QString funcao;
    if (marca_bematech()) {
        const QString qtd = formata_numero(quantidade, 3);
        const QString preco = formata_numero(valor_unitario, 3);
        const QString desc = formata_numero(desconto, 2);
        // On this model a discounted item goes through the plain item call, with the discount
        // given as an amount by "$". Without a discount it uses the department call like the other
        // Bematech models.
        if (modelo_e("MP-4200 TH FI") && desconto > 0) {
            funcao = QStringLiteral("Bematech_FI_VendeItem");
            retorno_impressora_fiscal =
                chama(bematech.Bematech_FI_VendeItem, Texto(codigo), Texto(descricao_item.left(75)),
                      Texto(aliquota_item), Texto(QStringLiteral("F")), Texto(qtd), 3, Texto(preco),
                      Texto(QStringLiteral("$")), Texto(desc));
        } else {
            // The argument order differs from the call above: here the price comes before the
            // quantity. Both are texts, so swapping them would compile and print a wrong item.
            funcao = QStringLiteral("Bematech_FI_VendeItemDepartamento");
            retorno_impressora_fiscal =
                chama(bematech.Bematech_FI_VendeItemDepartamento, Texto(codigo),
                      Texto(descricao_item.left(75)), Texto(aliquota_item), Texto(preco),
                      Texto(qtd), Texto(formata_numero(0, 2)), Texto(desc),
                      Texto(QStringLiteral("01")), Texto(unidade.left(2)));
        }
    } else if (marca_daruma()) {
        // The unit price goes with two decimals here, against three on the other brands, while the
        // quantity keeps three.
        funcao = QStringLiteral("Daruma_FI_VendeItem");
        retorno_impressora_fiscal =
            chama(daruma.Daruma_FI_VendeItem, Texto(codigo), Texto(descricao_item.left(29)),
                  Texto(aliquota_item), Texto(QStringLiteral("F")),
                  Texto(formata_numero(quantidade, 3)), 2, Texto(formata_numero(valor_unitario, 2)),
                  Texto(QStringLiteral("$")), Texto(formata_numero(desconto, 2)));
    } else {
        // Quantity and price travel as whole thousandths, and the 3 after each gives the number of
        // decimals: 1.5 units go as 1500 with 3.
        funcao = QStringLiteral("EPSON_Fiscal_Vender_Item");
        retorno_impressora_fiscal =
            chama(epson.EPSON_Fiscal_Vender_Item, Texto(codigo), Texto(descricao_item.left(80)),
                  Texto(milesimos(quantidade)), 3, Texto(unidade.left(2)),
                  Texto(milesimos(valor_unitario)), 3, Texto(aliquota_item), 2);
        // The discount is a separate call that applies to the item just sold, so it has to follow
        // the sale. It is skipped when it comes to nothing in thousandths. Its result is not
        // stored, so retorno_impressora_fiscal still holds that of the sale when the analysis
        // runs.
        const QString desconto_item = milesimos(desconto);
        if (!desconto_item.isEmpty() && desconto_item != QLatin1String("0")) {
            // Its result is not looked at: the item's own analysis follows.
            chama(epson.EPSON_Fiscal_Desconto_Acrescimo_Item, Texto(desconto_item), 3, 1, 0);
        }
    }
    if (!analisa_retorno(funcao)) {
        throw Abort();
    }
}

// First step of the closing, before the payments. Failures go through falha_com_pergunta instead
// of Abort, and the two flags are cleared on entry, so afterwards they speak for this step alone.
void inicia_fechamento_cupom_fiscal(double acrescimo, double desconto) {
    confirmado = false;
    erro_impressora_fiscal = false;
    // The net pair serves the printers that accept one adjustment: the Bematech FI family, Daruma
    // and Epson. The other Bematech models get both amounts separately further down.
    const auto [sinal, valor] = ajuste_liquido(acrescimo, desconto);
    if (marca_bematech()) {
        if (bematech_familia_fi()) {
            retorno_impressora_fiscal =
                chama(bematech.Bematech_FI_IniciaFechamentoCupom, Texto(sinal),
                      Texto(QStringLiteral("$")), Texto(centavos(valor)));
            analisa_com_pergunta(QStringLiteral("Bematech_FI_IniciaFechamentoCupom"));
            return;
        }
        // The leading "0" turns an empty text into zero, and "1250" is still read as 1250 because
        // the conversion is decimal. A text that is not a whole number also gives zero and takes
        // the normal closing.
        if ((QStringLiteral("0") + desconto_tef).toLongLong() > 0) {
            // The TEF's discount replaces the coupon's own adjustments.
            retorno_impressora_fiscal = chama(bematech.Bematech_FI_SubTotalizaCupomMFD);
            analisa_com_pergunta(QStringLiteral("Bematech_FI_SubTotalizaCupomMFD"));
            retorno_impressora_fiscal =
                chama(bematech.Bematech_FI_AcrescimoDescontoSubtotalMFD, Texto(QStringLiteral("D")),
                      Texto(QStringLiteral("$")), Texto(desconto_tef));
            analisa_com_pergunta(QStringLiteral("Bematech_FI_AcrescimoDescontoSubtotalMFD"));
            retorno_impressora_fiscal = chama(bematech.Bematech_FI_TotalizaCupomMFD);
            analisa_com_pergunta(QStringLiteral("Bematech_FI_TotalizaCupomMFD"));
            // Cleared once used, because this is shared state: left in place, it would be taken
            // off the next coupon as well.
            desconto_tef.clear();
            return;
        }
        // X tells the printer that both amounts apply, so 2.00 of surcharge and 5.00 of discount
        // go as they are, not as a net 3.00. With neither, the type stays A and both amounts are
        // zero.
        QString tipo = QStringLiteral("A");
        if (acrescimo > 0 && desconto > 0) {
            tipo = QStringLiteral("X");
        } else if (desconto > 0) {
            tipo = QStringLiteral("D");
        }
        retorno_impressora_fiscal = chama(bematech.Bematech_FI_IniciaFechamentoCupomMFD,
                                          Texto(tipo), Texto(QStringLiteral("$")),
                                          Texto(centavos(acrescimo)), Texto(centavos(desconto)));
        // The analysis runs for all models here, but on the MP-4200 TH FI a failure does not raise
        // the error flag or ask the operator.
        const bool ok =
            analisa_retorno_bematech(QStringLiteral("Bematech_FI_IniciaFechamentoCupomMFD"));
        if (!ok && !modelo_e("MP-4200 TH FI")) {
            falha_com_pergunta();
        }
        return;
    }
    if (marca_daruma()) {
        retorno_impressora_fiscal =
            chama(daruma.Daruma_FI_IniciaFechamentoCupom, Texto(sinal), Texto(QStringLiteral("$")),
                  Texto(formata_numero(valor, 2)));
        analisa_com_pergunta(QStringLiteral("Daruma_FI_IniciaFechamentoCupom"));
        return;
    }
    if (marca_epson()) {
        // Epson gets a call only for an actual adjustment; with none, this step sends nothing and
        // the payments follow directly.
        if (acrescimo <= 0 && desconto <= 0) {
            return;
        }
        // The argument after the number of decimals is 1 for a discount and 0 for a surcharge; the
        // item discount in vende_item_cupom_fiscal uses the same 1.
        retorno_impressora_fiscal =
            chama(epson.EPSON_Fiscal_Desconto_Acrescimo_Subtotal, Texto(centesimos_epson(valor)), 2,
                  sinal == QLatin1String("D") ? 1 : 0, 0);
        analisa_com_pergunta(QStringLiteral("EPSON_Fiscal_Desconto_Acrescimo_Subtotal"));
    }
}

// Registers one payment per call, after inicia_fechamento_cupom_fiscal and before the closing
// message. The number of instalments reaches only the Bematech MFD call; the other printers get
// just the form and the amount.
void efetua_forma_pagamento_cupom_fiscal(const QString& forma_pagamento, int parcelas,
                                         double valor) {
    confirmado = false;
    erro_impressora_fiscal = false;
    const bool dinheiro = forma_pagamento == QLatin1String("DINHEIRO");
    if (marca_bematech()) {
        // At least three digits, so that a units digit stands before the cents: "5" becomes "005".
        const QString quantia = centavos(valor).rightJustified(3, QLatin1Char('0'));
        const QString forma = dinheiro ? QStringLiteral("Dinheiro") : forma_pagamento.left(16);
        if (bematech_mfd()) {
            // A form named exactly CARTAO is sent as a single instalment, whatever number the
            // caller passes.
            const int vezes = forma_pagamento == QLatin1String("CARTAO") ? 1 : parcelas;
            retorno_impressora_fiscal =
                chama(bematech.Bematech_FI_EfetuaFormaPagamentoMFD, Texto(forma), Texto(quantia),
                      Texto(QString::number(vezes)), Texto({}));
            analisa_com_pergunta(QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD"));
        } else {
            retorno_impressora_fiscal =
                chama(bematech.Bematech_FI_EfetuaFormaPagamento, Texto(forma), Texto(quantia));
            analisa_com_pergunta(QStringLiteral("Bematech_FI_EfetuaFormaPagamento"));
        }
    } else if (marca_daruma()) {
        retorno_impressora_fiscal =
            chama(daruma.Daruma_FI_EfetuaFormaPagamento, Texto(forma_pagamento.left(16)),
                  Texto(formata_numero(valor, 2)));
        analisa_com_pergunta(QStringLiteral("Daruma_FI_EfetuaFormaPagamento"));
    } else if (marca_epson()) {
        // Cash goes as the code "1" and any other form by its name, cut to 15 characters. The
        // amount is in hundredths, which the 2 after it states.
        retorno_impressora_fiscal =
            chama(epson.EPSON_Fiscal_Pagamento,
                  Texto(dinheiro ? QStringLiteral("1") : forma_pagamento.left(15)),
                  Texto(centesimos_epson(valor)), 2, Texto({}), Texto({}));
        analisa_com_pergunta(QStringLiteral("EPSON_Fiscal_Pagamento"));
    }
}

// Builds the whole message as one text of fixed-width lines, stores it in texto_impressao and
// sends it to end the coupon. Lines are told apart mainly by being padded to the printer's width,
// so a line of the wrong length shifts all those after it. The postcode and the four tax
// percentages are accepted but not used.
void termina_fechamento_cupom_fiscal(
    const QString& codigo_vendedor, const QString& nome_vendedor, const QString& codigo_cliente,
    const QString& nome_cliente, const QString& cnpj_cpf_cliente, const QString& endereco_cliente,
    const QString& bairro_cliente, const QString& /*cep_cliente*/, const QString& cidade_cliente,
    const QString& uf_cliente, const QString& observacao, double valor_crediario,
    double valor_convenio, int dia_fechamento_convenio, double percentual_fidelidade,
    double pontos_resgatados, double pontos_disponiveis, double pontos_bloqueados,
    double imposto_nacional, double imposto_importado, double imposto_estadual,
    double imposto_municipal, double /*percentual_nacional*/, double /*percentual_importado*/,
    double /*percentual_estadual*/, double /*percentual_municipal*/) {
    confirmado = false;
    // Cleared again here, so the test at the end looks only at failures of the closing calls, not
    // at those of an earlier payment.
    erro_impressora_fiscal = false;
    if (!marca_bematech() && !marca_daruma() && !marca_epson()) {
        return;
    }
    const VarianteFechamento v = variante_fechamento();
    const int w = v.largura;
    // Only the 48-column Bematech layout gets a carriage return after its lines; elsewhere the
    // padding alone makes the line break.
    const QString fim_linha = v.bematech_48 ? QStringLiteral("\r") : QString();
    // This one pads without cutting first, so it is for content known to fit. The one below cuts
    // to the width before padding and is for names, addresses and other free text.
    const auto completa = [w](const QString& linha) { return completa_espacos_direita(linha, w); };
    const auto corta_completa = [w](const QString& linha) {
        return completa_espacos_direita(linha.left(w), w);
    };

    // Six characters of label and the 32 of an MD5 make 38, which fits even the 40-column printer.
    QString texto = completa(QStringLiteral("MD-5: ") + md5_paf) + fim_linha;
    if (!observacao.trimmed().isEmpty()) {
        texto += corta_completa(observacao) + fim_linha;
    }
    // Epson puts till, year, sequence and salesperson on one line, which saves room in a message
    // that is cut at 448 characters when sent.
    if (v.epson_) {
        texto += corta_completa(QStringLiteral("Caixa..: ") + numero_caixa +
                                QStringLiteral(" Ano..: ") + QString::number(ano_atual) +
                                QStringLiteral(" Seq..: ") + QString::number(numero_documento) +
                                QStringLiteral(" Vend..: ") + nome_vendedor) +
                 fim_linha;
    } else {
        texto += completa(QStringLiteral("Caixa.....: ") + numero_caixa +
                          QStringLiteral(" Ano..: ") + QString::number(ano_atual) +
                          QStringLiteral("  Nº Seq..: ") + QString::number(numero_documento)) +
                 fim_linha;
        texto += corta_completa(v.bematech_48 ? QStringLiteral("Vendedor..: ") + nome_vendedor
                                              : QStringLiteral("Vendedor..: ") + codigo_vendedor +
                                                    QStringLiteral(" - ") + nome_vendedor) +
                 fim_linha;
    }
    texto += corta_completa(QStringLiteral("Cliente...: ") + codigo_cliente +
                            QStringLiteral(" - ") + nome_cliente) +
             fim_linha;
    texto += corta_completa(QStringLiteral("CNPJ/CPF..: ") + cnpj_cpf_cliente) + fim_linha;

    // The loyalty points take the place of the address line: a coupon shows one or the other. Both
    // the company's option and a positive percentage are needed.
    if (coluna_empresa_cupom("UTILIZA_CARTAO_FIDELIDADE") == QLatin1String("2") &&
        percentual_fidelidade > 0) {
        double total_cupom = 0;
        if (dm_frente_caixa != nullptr && dm_frente_caixa->cdscupom_fiscal.active()) {
            if (const db::Field* campo =
                    dm_frente_caixa->cdscupom_fiscal.findField("TOTAL_CUPOM_FISCAL")) {
                total_cupom = campo->asFloat();
            }
        }
        // A coupon of 200.00 at 5 percent gives 10.00 points. If the coupon dataset is closed or
        // lacks the column, the total stays zero and zero points are printed.
        const double pontos = total_cupom * percentual_fidelidade / 100;
        // The points lines are not padded to the width, so labels and numbers must add up by
        // themselves: 14 + 6 + 13 + 6 + 1 = 40 on the narrow printer, 16 + 8 + 15 + 8 + 1 = 48 in
        // the other layout. A changed label needs its length made up elsewhere.
        const int largura_numero = v.bematech_40 ? 6 : 8;
        const auto numero = [largura_numero](double valor) {
            return completa_espacos_esquerda(formata_numero(valor, 2, true), largura_numero);
        };
        if (v.bematech_40) {
            texto += QStringLiteral("Pontos Compra:") + numero(pontos) +
                     QStringLiteral("  Resgatado.:") + numero(pontos_resgatados) +
                     QStringLiteral(" ") + fim_linha;
            texto += QStringLiteral("Disponível...:") + numero(pontos_disponiveis) +
                     QStringLiteral("  Bloqueado.:") + numero(pontos_bloqueados) +
                     QStringLiteral(" ") + fim_linha;
        } else {
            texto += QStringLiteral("Pontos Compra.: ") + numero(pontos) +
                     QStringLiteral("  Resgatado..: ") + numero(pontos_resgatados) +
                     QStringLiteral(" ") + fim_linha;
            texto += QStringLiteral("Disponível....: ") + numero(pontos_disponiveis) +
                     QStringLiteral("  Bloqueado..: ") + numero(pontos_bloqueados) +
                     QStringLiteral(" ") + fim_linha;
        }
    } else if (v.bematech_40 || v.daruma_) {
        texto += corta_completa(QStringLiteral("Endereco..: ") + endereco_cliente +
                                QStringLiteral(", ") + bairro_cliente) +
                 fim_linha;
    } else {
        // City and state come first, so when the line is too long the cut falls on the street and
        // district.
        texto += corta_completa(QStringLiteral("Endereco..: ") + cidade_cliente +
                                QStringLiteral(",") + uf_cliente + QStringLiteral(". ") +
                                endereco_cliente + QStringLiteral(", ") + bairro_cliente) +
                 fim_linha;
    }

    // The balances are asked for only while the server is reachable and the till is not in offline
    // mode; otherwise both lines are left out.
    if (coluna_empresa_cupom("IMPRIME_DEBITO_CLIENTE_CUPOM") == QLatin1String("2") &&
        !falha_conexao_servidor && !modo_off_line) {
        const QString hoje = relogio().date().toString(QStringLiteral("dd/MM/yyyy"));
        // The stored balance and this sale's share are added: 150.00 already owed and 50.00 now
        // print as 200.00.
        if (valor_crediario > 0) {
            texto +=
                corta_completa(
                    QStringLiteral("Total do Crediario ate ") + hoje + QStringLiteral(": R$ ") +
                    formata_numero(calcula_saldo_devedor_cliente() + valor_crediario, 2, true)) +
                fim_linha;
        }
        if (valor_convenio > 0) {
            texto += corta_completa(
                         QStringLiteral("Total do Convenio ate ") + hoje + QStringLiteral(": R$ ") +
                         formata_numero(calcula_saldo_convenio_cliente(dia_fechamento_convenio) +
                                            valor_convenio,
                                        2, true)) +
                     fim_linha;
        }
    }

    if (imposto_nacional > 0 || imposto_importado > 0 || imposto_estadual > 0 ||
        imposto_municipal > 0) {
        QString primeira = QStringLiteral("Trib Aprox R$");
        QString segunda;
        // Counts the amounts on the first line, which holds two at most. With national, state and
        // municipal taxes, the first two share it and the municipal one moves to the second line.
        int valores_primeira = 0;
        const auto parte = [](const char* rotulo, double valor) {
            return QString::fromUtf8(rotulo) + formata_numero(valor, 2);
        };
        if (imposto_nacional > 0) {
            primeira += parte(" Nac.: ", imposto_nacional);
            ++valores_primeira;
        }
        if (imposto_importado > 0) {
            primeira += parte(" Imp.: ", imposto_importado);
            ++valores_primeira;
        }
        for (const auto& [rotulo, valor] :
             {std::pair{" Est.: ", imposto_estadual}, std::pair{" Mun.: ", imposto_municipal}}) {
            if (valor <= 0) {
                continue;
            }
            if (valores_primeira < 2) {
                primeira += parte(rotulo, valor);
                ++valores_primeira;
            } else {
                segunda += parte(rotulo, valor);
            }
        }
        const QString fonte = QStringLiteral(" Fonte:IBPT");
        // The source note has 11 characters. On Epson it joins the first line only if the second
        // is empty and the first is shorter than the width less 11, so at 56 columns up to 44
        // characters. The other brands always carry it on the second line.
        if (!v.epson_ || primeira.size() >= w - 11 || !segunda.isEmpty()) {
            segunda += fonte;
        } else {
            primeira += fonte;
        }
        primeira = centraliza_texto(primeira, w);
        segunda = centraliza_texto(segunda, w);
        // Epson skips a blank second line, which would otherwise use up part of the 448
        // characters. On the other brands the second line holds at least the source note.
        if (v.epson_) {
            for (const QString& linha : {primeira, segunda}) {
                if (!linha.trimmed().isEmpty()) {
                    texto += linha.left(w);
                }
            }
        } else {
            texto += primeira + segunda;
        }
    }
    texto_impressao = texto;

    if (marca_bematech()) {
        retorno_impressora_fiscal =
            chama(bematech.Bematech_FI_TerminaFechamentoCupom, Texto(texto_impressao));
        analisa_com_pergunta(QStringLiteral("Bematech_FI_TerminaFechamentoCupom"));
    } else if (marca_daruma()) {
        retorno_impressora_fiscal =
            chama(daruma.Daruma_FI_TerminaFechamentoCupom, Texto(texto_impressao));
        analisa_com_pergunta(QStringLiteral("Daruma_FI_TerminaFechamentoCupom"));
    } else {
        // At 56 columns, 448 characters are exactly eight lines; at 57 they are seven and 49
        // characters of the next. Whatever lies beyond is dropped, and that falls on the last
        // lines added: debts and taxes.
        retorno_impressora_fiscal =
            chama(epson.EPSON_Fiscal_Imprimir_MensagemEX, Texto(texto_impressao.left(448)));
        if (!analisa_retorno_epson(QStringLiteral("EPSON_Fiscal_Imprimir_MensagemEX"))) {
            falha_com_pergunta();
            // Epson needs two calls, the message and then the closing. If the message fails, the
            // coupon is not closed and cupom_aberto stays as it was.
            return;
        }
        retorno_impressora_fiscal = chama(epson.EPSON_Fiscal_Fechar_Cupom, 1, 0);
        analisa_com_pergunta(QStringLiteral("EPSON_Fiscal_Fechar_Cupom"));
    }
    // The coupon counts as closed only if no closing call raised the flag; after a failure it
    // stays marked open and can still be cancelled.
    if (!erro_impressora_fiscal) {
        cupom_aberto = false;
    }
}

// Acts on whichever item the printer sold last, so it takes no item number. A failure throws
// Abort, as when selling; without a known brand it does nothing.
void cancela_ultimo_item_cupom_fiscal() {
    QString funcao;
    if (marca_bematech()) {
        funcao = QStringLiteral("Bematech_FI_CancelaItemAnterior");
        retorno_impressora_fiscal = chama(bematech.Bematech_FI_CancelaItemAnterior);
    } else if (marca_daruma()) {
        funcao = QStringLiteral("Daruma_FI_CancelaItemAnterior");
        retorno_impressora_fiscal = chama(daruma.Daruma_FI_CancelaItemAnterior);
    } else if (marca_epson()) {
        funcao = QStringLiteral("EPSON_Fiscal_Cancelar_Ultimo_Item");
        retorno_impressora_fiscal = chama(epson.EPSON_Fiscal_Cancelar_Ultimo_Item);
    } else {
        return;
    }
    if (!analisa_retorno(funcao)) {
        throw Abort();
    }
}

// Reports by its return value and neither throws nor asks the operator itself, which lets
// abre_cupom_fiscal use it while recovering. Without a known brand it answers true and leaves
// cupom_aberto untouched.
bool cancela_cupom_fiscal() {
    erro_impressora_fiscal = false;
    QString funcao;
    if (marca_bematech()) {
        if (bematech_mfd()) {
            funcao = QStringLiteral("bematech_fi_cancelacupomMFD");
            retorno_impressora_fiscal =
                chama(bematech.Bematech_FI_CancelaCupomMFD, kTextoNulo, kTextoNulo, kTextoNulo);
        } else {
            funcao = QStringLiteral("bematech_fi_cancelacupom");
            retorno_impressora_fiscal = chama(bematech.Bematech_FI_CancelaCupom);
        }
    } else if (marca_daruma()) {
        funcao = QStringLiteral("Daruma_FI_CancelaCupom");
        retorno_impressora_fiscal = chama(daruma.Daruma_FI_CancelaCupom);
    } else if (marca_epson()) {
        funcao = QStringLiteral("EPSON_Fiscal_Cancelar_Cupom");
        retorno_impressora_fiscal = chama(epson.EPSON_Fiscal_Cancelar_Cupom);
    } else {
        return true;
    }
    if (!analisa_retorno(funcao)) {
        // cupom_aberto is left alone here, because the coupon was not confirmed as cancelled.
        erro_impressora_fiscal = true;
        return false;
    }
    cupom_aberto = false;
    return true;
}

// The outcome of the analysis is not used: a drawer that fails to open neither raises
// erro_impressora_fiscal here nor throws Abort from this function.
void abre_gaveta_impressora_fiscal() {
    if (marca_bematech()) {
        retorno_impressora_fiscal = chama(bematech.Bematech_FI_AcionaGaveta);
        analisa_retorno_bematech(QStringLiteral("Bematech_FI_AcionaGaveta"));
    } else if (marca_daruma()) {
        retorno_impressora_fiscal = chama(daruma.Daruma_FI_AcionaGaveta);
        analisa_retorno_daruma(QStringLiteral("Daruma_FI_AcionaGaveta"));
    } else if (marca_epson()) {
        retorno_impressora_fiscal = chama(epson.EPSON_Impressora_Abrir_Gaveta);
        analisa_retorno_epson(QStringLiteral("EPSON_Impressora_Abrir_Gaveta"));
    }
}

}  // namespace zx::ecf
