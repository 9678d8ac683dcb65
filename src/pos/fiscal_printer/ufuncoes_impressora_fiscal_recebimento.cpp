// The non-fiscal receipt of a title settled at the till: printed on the fiscal printer's
// non-fiscal totaliser, recorded as a point-of-sale document of kind "CN" with its payment
// rows, and handed to the server with the rest of the till's data.
#include "pos/fiscal_printer/rotinas_ecf.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"

#include "app/pos/comprovante_nao_fiscal.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/formatacao.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"

#include <QStringList>

#include <string>

namespace zx::ecf {

// Helper names carry "recebimento": the library's unity batches share file-local names.
namespace {

// Daruma's MFD models take the receipt; the model lists name the second one both ways.
bool daruma_recebimento() {
    return modelo_e("FS 600") || modelo_e("FS 2100 T") || modelo_e("2100 T");
}

// The receipt functions exist only on the Bematech MFD and Daruma MFD models.
void recusa_modelo_sem_recebimento() {
    // Let through are Bematech models outside the FI family, the Daruma models listed above, and
    // Epson with no condition at all.
    if ((marca_bematech() && bematech_familia_fi()) || (marca_daruma() && !daruma_recebimento())) {
        mostra_mensagem(
            QStringLiteral("Função não Suportada pelo Modelo de ECF Utilizado. Verifique..."),
            true);
    }
}

// A failed step: the flag and the retry question.
void falha_recebimento_com_pergunta(bool sai_modo_tef = false) {
    // The flag goes up before the question, because repete_passo_recebimento reads it once the
    // user stops retrying. TEF mode, when it has to be left, is left before the question appears.
    erro_impressora_fiscal = true;
    if (sai_modo_tef) {
        finaliza_modo_tef_impressora_fiscal();
    }
    pergunta_imprimir_novamente();
}

// Each receipt step starts here so that its outcome belongs to that attempt alone. A confirmado
// left from the previous question would make repete_passo_recebimento run a successful step again,
// and an old error flag would make a successful retry count as a failure.
void limpa_sinais_recebimento() {
    confirmado = false;
    erro_impressora_fiscal = false;
}

// "0.00" as the printer libraries take it (decimal comma).
QString valor_recebimento_0_00(double valor) {
    return formata_numero(valor, 2);
}

// The moments of the receipt in progress, shared by the functions below:
// abre_comprovante_nao_fiscal sets the opening, emite_comprovante_nao_fiscal_baixa_titulo sets the
// closing, and grava_comprovante_recebimento writes both into the document. There is one pair
// only, so one receipt must be finished before the next is opened.
QDateTime emissao_recebimento;
QDateTime final_emissao_recebimento;

// The opening or closing moment, kept both as the document's texts and as a date and time.
QDateTime le_momento_recebimento(QString& data, QString& hora) {
    // The printer is asked once and the three results come from that reading, so the texts and the
    // returned value cannot disagree around midnight or a change of second.
    const QDateTime m = momento_impressora_fiscal();
    data = m.date().toString(QStringLiteral("dd/MM/yyyy"));
    hora = m.time().toString(QStringLiteral("HH:mm:ss"));
    return m;
}

// A step repeated while the user asks to; false when it was left failed.
template <class F>
bool repete_passo_recebimento(F&& passo) {
    // The step runs at least once and repeats for as long as it leaves confirmado set. It must
    // therefore clear that flag itself on entry, as the receipt steps of this file do through
    // limpa_sinais_recebimento.
    do {
        passo();
    } while (confirmado);
    // Only the last attempt counts: a refusal, a confirmed retry and then a success give true,
    // while a refusal the user does not retry gives false.
    return !erro_impressora_fiscal;
}

// The COO the printer holds now (0 when the reply is empty or not a number).
int le_coo_recebimento(bool pergunta) {
    int coo = 0;
    do {
        // Cleared on every turn, so the loop goes on only if this turn's question was answered
        // with a retry.
        confirmado = false;
        QString texto;
        le_numero_cupom_impressora_fiscal(texto);
        // A reply of " 000123 " gives 123. An empty or non-numeric one gives 0 and does not by
        // itself raise the question, which depends on the error flag.
        coo = texto.trimmed().toInt();
        if (erro_impressora_fiscal && pergunta) {
            pergunta_imprimir_novamente();
        }
    } while (confirmado);
    return coo;
}

// The receipt's rows in the till database: the "CN" document and its cash and cheque lines,
// saved whole. True when they were saved.
bool grava_comprovante_recebimento(double valor_dinheiro, double valor_cheque, double valor_pago) {
    Tdm_frente_caixa& f = *dm_frente_caixa;
    db::ClientDataSet& c = f.cdscupom_fiscal;
    db::ClientDataSet& p = f.cdscupom_fiscal_condicao_pagto;
    // Header and payment datasets get the same company, till, year and number before they are
    // opened, so both start from the same key.
    for (db::Provider* prov : {&f.MOV_CUPOM_FISCAL, &f.MOV_CUPOM_FISCAL_CONDICAO_PAGTO}) {
        prov->param("EMPRESA") = empresa_atual;
        prov->param("CAIXA") = numero_caixa;
        prov->param("ANO") = 0;
        prov->param("NUMERO") = 0;
    }
    for (db::ClientDataSet* ds : {&c, &p}) {
        // A dataset still open from earlier use drops its pending changes and is reopened, so that
        // it works with the parameters just set and carries no row of another document.
        if (ds->active()) {
            ds->cancelUpdates();
            ds->close();
        }
        ds->open();
    }
    // Runs on every way out from here, exceptions included. Payment rows are closed before their
    // header, a row still being edited is cancelled first, and unsaved changes are discarded so
    // that a failed save leaves nothing for the next document to pick up.
    struct Fecha {
        db::ClientDataSet& c;
        db::ClientDataSet& p;
        ~Fecha() {
            for (db::ClientDataSet* ds : {&p, &c}) {
                if (ds->state() != db::ClientDataSet::State::Browse) {
                    ds->cancel();
                }
                ds->cancelUpdates();
                ds->close();
            }
        }
    } fecha{c, p};

    // The new row reads no counters from the printer: the receipt's own are set below.
    const bool nao_venda = ignora_contadores_cupom;
    ignora_contadores_cupom = true;
    try {
        c.append();
    } catch (...) {
        ignora_contadores_cupom = nao_venda;
        throw;
    }
    ignora_contadores_cupom = nao_venda;
    // May be 0 when the printer never gave the COO; the caller has logged that case by then.
    c.fieldByName("NUMERO_CUPOM_FISCAL").setValue(numero_cupom_impressora);
    c.fieldByName("EMISSAO").setValue(emissao_recebimento.date());
    c.fieldByName("HORA").setValue(emissao_recebimento.time());
    c.fieldByName("DATA_FINAL_EMISSAO").setValue(final_emissao_recebimento.date());
    c.fieldByName("HORA_FINAL_EMISSAO").setValue(final_emissao_recebimento.time());
    c.fieldByName("STATUS").setAsString(QStringLiteral("Faturado"));
    c.fieldByName("VENDEDOR").setValue(1);
    c.fieldByName("NOME_VENDEDOR").setAsString(QStringLiteral("VENDA A CONSUMIDOR"));
    c.fieldByName("PERCENTUAL_COMISSAO").setValue(0.0);
    c.fieldByName("OBSERVACAO").setAsString(QStringLiteral("REF. PAGAMENTO DOS TITULOS"));
    // Zero means the counter was not obtained, and the field is then left as the append left it
    // instead of being given a false 0.
    if (contador_operacao_nao_fiscal > 0) {
        c.fieldByName("CONTADOR_OPERACAO_NAO_FISCAL").setValue(contador_operacao_nao_fiscal);
    }
    // The header is posted before the first payment row is appended.
    c.post();
    // VALOR is the share of the document this row settles, while VALOR_RECEBIDO is what was handed
    // over. With a net amount of 97.00 and 100.00 paid, the row holds 97.00 and 100.00.
    const auto linha = [&p, valor_pago](int condicao, double valor) {
        p.append();
        p.fieldByName("CONDICAO_PAGAMENTO").setValue(condicao);
        p.fieldByName("VALOR").setValue(arredonda_valor(valor, 2));
        p.fieldByName("VALOR_RECEBIDO").setValue(arredonda_valor(valor_pago, 2));
        p.fieldByName("SUPRIMENTO_CAIXA").setAsString(QStringLiteral("1"));
        p.fieldByName("SANGRIA_CAIXA").setAsString(QStringLiteral("1"));
        p.post();
    };
    if (valor_dinheiro > 0) {
        linha(1, valor_dinheiro);
    }
    if (valor_cheque > 0) {
        linha(3, valor_cheque);
    }
    // The key is copied while the row is at hand, since the guard closes the dataset on return. It
    // is published only after a save without error, so ultimo_comprovante_nao_fiscal stays empty,
    // as the emission reset it, when the save fails.
    const ComprovanteGravado chave{c.fieldByName("CAIXA").asString(),
                                   c.fieldByName("ANO").asInteger(),
                                   c.fieldByName("NUMERO").asInteger()};
    grava_cupom_fiscal();
    if (erro_gravacao) {
        return false;
    }
    ultimo_comprovante_nao_fiscal = chave;
    return true;
}

}  // namespace

// First step of a receipt, to be called before emite_comprovante_nao_fiscal_baixa_titulo, which
// does not open one itself. It resets the counters and closing texts of the previous receipt,
// notes the opening moment and sends the customer's data. It does not loop: after a refusal the
// answer is left in confirmado and the failure in erro_impressora_fiscal for the caller to act on.
void abre_comprovante_nao_fiscal(const QString& cnpj_cpf, const QString& nome,
                                 const QString& endereco) {
    limpa_sinais_recebimento();
    recusa_modelo_sem_recebimento();
    zx::tipo_documento_cupom = QStringLiteral("CN");
    data_final_emissao_comprovante.clear();
    hora_final_emissao_comprovante.clear();
    contador_operacao_nao_fiscal = 0;
    contador_relatorio_gerencial = 0;
    contador_comprovante_credito = 0;
    registro_comprovante_nao_fiscal = true;
    emissao_recebimento =
        le_momento_recebimento(data_emissao_comprovante, hora_emissao_comprovante);

    // Texts are cut to the lengths each command is given. An address of 85 characters reaches
    // Bematech and Daruma as its first 80, and Epson as two lines of 40 and 39. The converted
    // strings are named locals because the calls receive bare pointers into them.
    const std::string doc = win1252(cnpj_cpf.left(29));
    const std::string n = win1252(nome.left(30));
    const std::string e = win1252(endereco.left(80));
    bool ok = true;
    if (marca_bematech()) {
        retorno_impressora_fiscal = chama(bematech.Bematech_FI_AbreRecebimentoNaoFiscalMFD,
                                          doc.c_str(), n.c_str(), e.c_str());
        ok = analisa_retorno_bematech(QStringLiteral("Bematech_FI_AbreRecebimentoNaoFiscalMFD"));
    } else if (marca_daruma()) {
        retorno_impressora_fiscal =
            chama(daruma.Daruma_FIMFD_AbreRecebimentoNaoFiscal, doc.c_str(), n.c_str(), e.c_str());
        ok = analisa_retorno_daruma(QStringLiteral("Daruma_FIMFD_AbreRecebimentoNaoFiscal"));
    } else if (marca_epson()) {
        const std::string doc_epson = win1252(cnpj_cpf.left(20));
        const std::string e1 = win1252(endereco.mid(0, 40));
        const std::string e2 = win1252(endereco.mid(40, 39));
        retorno_impressora_fiscal = chama(epson.EPSON_NaoFiscal_Abrir_Comprovante,
                                          doc_epson.c_str(), n.c_str(), e1.c_str(), e2.c_str(), 2);
        ok = analisa_retorno_epson(QStringLiteral("EPSON_NaoFiscal_Abrir_Comprovante"));
    }
    if (!ok) {
        // The receipt is not open yet: TEF mode is kept.
        falha_recebimento_com_pergunta();
    }
}

// Registers the one item of the receipt. Bematech and Daruma post it to the totaliser given by the
// caller; on Epson indice_totalizador has no effect.
void efetua_recebimento_nao_fiscal(const QString& indice_totalizador, double valor) {
    limpa_sinais_recebimento();
    recusa_modelo_sem_recebimento();
    bool ok = true;
    if (marca_bematech()) {
        const std::string i = win1252(indice_totalizador);
        const std::string v = win1252(valor_recebimento_0_00(valor));
        retorno_impressora_fiscal =
            chama(bematech.Bematech_FI_EfetuaRecebimentoNaoFiscalMFD, i.c_str(), v.c_str());
        ok = analisa_retorno_bematech(QStringLiteral("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD"));
    } else if (marca_daruma()) {
        const std::string i = win1252(indice_totalizador);
        // The Daruma command also takes an adjustment for the item. It is sent as zero because
        // interest and discount are applied at the closing, and giving them here too would count
        // them twice.
        const std::string zero = win1252(valor_recebimento_0_00(0));
        const std::string v = win1252(valor_recebimento_0_00(valor));
        retorno_impressora_fiscal = chama(daruma.Daruma_FIMFD_RecebimentoNaoFiscal, i.c_str(), "A",
                                          "$", zero.c_str(), v.c_str());
        ok = analisa_retorno_daruma(QStringLiteral("Daruma_FIMFD_RecebimentoNaoFiscal"));
    } else if (marca_epson()) {
        // Epson's receipts of settlements always go to its totaliser 3.
        const std::string v = win1252(centavos(valor));
        retorno_impressora_fiscal = chama(epson.EPSON_NaoFiscal_Vender_Item, "3", v.c_str(), 2);
        ok = analisa_retorno_epson(QStringLiteral("EPSON_NaoFiscal_Vender_Item"));
    }
    if (!ok) {
        falha_recebimento_com_pergunta();
    }
}

// Applies interest and discount to the whole receipt before payment. Bematech accepts both amounts
// in one call, while Daruma takes a single one, so there they are netted first.
void inicia_fechamento_recebimento_nao_fiscal(double acrescimo, double desconto) {
    limpa_sinais_recebimento();
    recusa_modelo_sem_recebimento();
    // Epson has no branch below, so ok stays true and the step counts as done without a command
    // being sent.
    bool ok = true;
    if (marca_bematech()) {
        // "X" goes with both amounts, "D" with a discount alone and "A" with the rest, including a
        // receipt with neither. Both values are sent in every case.
        const char* tipo =
            acrescimo > 0 && desconto > 0 ? "X" : (desconto > 0 && !(acrescimo > 0) ? "D" : "A");
        const std::string a = win1252(centavos(acrescimo));
        const std::string d = win1252(centavos(desconto));
        retorno_impressora_fiscal =
            chama(bematech.Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD, tipo, "$",
                  a.c_str(), d.c_str());
        ok = analisa_retorno_bematech(
            QStringLiteral("Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD"));
    } else if (marca_daruma()) {
        const char* tipo = "A";
        // With neither interest nor discount, the initial "A" and this text are what the printer
        // gets.
        QString valor = QStringLiteral("0.00");  // sent as written, whatever the decimal separator
        if (acrescimo > 0 && desconto > 0) {
            // Both amounts are rounded before they are compared, so the sign and the difference
            // come from whole cents. Interest of 2.00 and a discount of 5.00 become "D" with 3,00;
            // equal amounts become "D" with 0,00.
            const double a = arredonda_valor(acrescimo, 2);
            const double d = arredonda_valor(desconto, 2);
            tipo = a > d ? "A" : "D";
            valor = valor_recebimento_0_00(a > d ? a - d : d - a);
        } else if (acrescimo > 0) {
            valor = valor_recebimento_0_00(acrescimo);
        } else if (desconto > 0) {
            tipo = "D";
            valor = valor_recebimento_0_00(desconto);
        }
        const std::string v = win1252(valor);
        retorno_impressora_fiscal =
            chama(daruma.Daruma_FIMFD_IniciaFechamentoNaoFiscal, tipo, "$", v.c_str());
        ok = analisa_retorno_daruma(QStringLiteral("Daruma_FIMFD_IniciaFechamentoNaoFiscal"));
    }
    if (!ok) {
        falha_recebimento_com_pergunta();
    }
}

// Ends the receipt, after payment. The message is printed text for Bematech and Daruma only; the
// Epson command takes none.
void fecha_recebimento_nao_fiscal(const QString& mensagem) {
    limpa_sinais_recebimento();
    recusa_modelo_sem_recebimento();
    bool ok = true;
    if (marca_bematech()) {
        const std::string m = win1252(mensagem);
        retorno_impressora_fiscal =
            chama(bematech.Bematech_FI_FechaRecebimentoNaoFiscalMFD, m.c_str());
        ok = analisa_retorno_bematech(QStringLiteral("Bematech_FI_FechaRecebimentoNaoFiscalMFD"));
    } else if (marca_daruma()) {
        // An empty message becomes a single blank for Daruma. The title settlement below passes an
        // empty one, so this is its normal path.
        const std::string m = win1252(mensagem.isEmpty() ? QStringLiteral(" ") : mensagem);
        retorno_impressora_fiscal =
            chama(daruma.Daruma_FIMFD_TerminaFechamentoNaoFiscal, m.c_str());
        ok = analisa_retorno_daruma(QStringLiteral("Daruma_FIMFD_TerminaFechamentoNaoFiscal"));
    } else if (marca_epson()) {
        retorno_impressora_fiscal = chama(epson.EPSON_NaoFiscal_Fechar_Comprovante, 1);
        ok = analisa_retorno_epson(QStringLiteral("EPSON_NaoFiscal_Fechar_Comprovante"));
    }
    if (!ok) {
        falha_recebimento_com_pergunta();
    }
}

// Registers the payment on Epson. On other brands it returns with both signals cleared, which a
// retry loop reads as success.
void efetua_pagamento_nao_fiscal_epson(const QString& forma_pagamento, double valor) {
    limpa_sinais_recebimento();
    if (!marca_epson()) {
        return;
    }
    // Cash is sent as the code "1"; another form goes by its name cut to 15 characters, so
    // "CHEQUE" is sent whole.
    const std::string f =
        win1252(forma_pagamento == QLatin1String("DINHEIRO") ? QStringLiteral("1")
                                                             : forma_pagamento.left(15));
    const std::string v = win1252(centesimos_epson(valor));
    retorno_impressora_fiscal =
        chama(epson.EPSON_NaoFiscal_Pagamento, f.c_str(), v.c_str(), 2, "", "");
    if (!analisa_retorno_epson(QStringLiteral("EPSON_NaoFiscal_Pagamento"))) {
        // Unlike the other receipt steps, a refused payment also leaves TEF mode before the user
        // is asked.
        falha_recebimento_com_pergunta(true);
    }
}

// Carries an already opened receipt to its end: COO and operation counter, item, closing
// adjustment, payment, closing, then the database and the server. The order is the printer's own
// sequence. From the counter on, a step the user gives up on returns at once with
// erro_impressora_fiscal set, so no document is recorded for a receipt that was not completed.
void emite_comprovante_nao_fiscal_baixa_titulo(const QString& indice_totalizador,
                                               int forma_pagamento, double valor_titulo,
                                               double valor_pago, double valor_juros,
                                               double valor_desconto) {
    const FimBarraProgresso barra;
    inicia_barra_progresso(0, QStringLiteral("Imprimindo o Comprovante. Aguarde..."));
    tipo_documento.clear();
    serie_documento.clear();
    numero_documento = 0;
    vendedor_cupom = 1;
    observacao_documento.clear();
    mostra_forma_pagamento = false;
    // Emptied at the start so that after an early return the key of the previous receipt is not
    // taken for this one.
    ultimo_comprovante_nao_fiscal = {};

    // A COO that cannot be read is asked again once the receipt is closed.
    numero_cupom_impressora = le_coo_recebimento(true);
    if (!repete_passo_recebimento(
            [] { contador_operacao_nao_fiscal = le_contador_operacoes_nao_fiscais(); })) {
        return;
    }
    // The printer's total is the net amount T - D + J the records keep, whatever the interest:
    // the title amount is registered and the closing adds the interest and takes the discount;
    // Epson, whose receipt has no closing adjustment, is given the net amount itself.
    const double liquido = arredonda_valor(valor_titulo - valor_desconto + valor_juros, 2);
    // A title of 100.00 with 5.00 discount and 2.00 interest nets 97.00. Epson registers 97.00
    // directly; the others register 100.00 and reach the same total through the closing.
    const double registrado = marca_epson() ? liquido : valor_titulo;
    if (!repete_passo_recebimento(
            [&] { efetua_recebimento_nao_fiscal(indice_totalizador, registrado); })) {
        return;
    }
    if (!repete_passo_recebimento(
            [&] { inicia_fechamento_recebimento_nao_fiscal(valor_juros, valor_desconto); })) {
        return;
    }
    // Without the data module or an open company query the payment is treated as cash. Only the
    // form configured for customer cheques counts as a cheque; every other form is also printed as
    // cash.
    const bool cheque =
        dm != nullptr && dm->qryempresa.active() &&
        dm->qryempresa.fieldByName("FORMA_PAGAMENTO_CHEQUE_CLIENTE").asInteger() == forma_pagamento;
    forma_pagamento_ecf = cheque ? QStringLiteral("CHEQUE") : QStringLiteral("DINHEIRO");
    // The printer receives the amount paid, which may exceed the net. Epson needs its own
    // non-fiscal command, while the other brands use the payment routine of the ordinary fiscal
    // receipt.
    const bool pagou = repete_passo_recebimento([&] {
        if (marca_epson()) {
            efetua_pagamento_nao_fiscal_epson(forma_pagamento_ecf, valor_pago);
        } else {
            efetua_forma_pagamento_cupom_fiscal(forma_pagamento_ecf, 1, valor_pago);
        }
    });
    if (!pagou) {
        return;
    }
    if (!repete_passo_recebimento([] { fecha_recebimento_nao_fiscal(QString()); })) {
        return;
    }
    final_emissao_recebimento =
        le_momento_recebimento(data_final_emissao_comprovante, hora_final_emissao_comprovante);
    // A COO that read 0 before the receipt is asked again now that it is closed; the receipt is
    // recorded in any case.
    if (numero_cupom_impressora <= 0) {
        // The receipt is already printed, so the reading asks nothing, and the error flag is
        // cleared afterwards: a missing number must not make the whole emission look failed.
        numero_cupom_impressora = le_coo_recebimento(false);
        erro_impressora_fiscal = false;
        if (numero_cupom_impressora <= 0) {
            numero_cupom_impressora = 0;
            grava_log_erro_ecf(
                QStringLiteral("emite_comprovante_nao_fiscal_baixa_titulo"),
                QStringLiteral("Número do comprovante não fiscal não informado pela impressora "
                               "fiscal. Comprovante gravado com COO 0."));
        }
    }
    // One of the two amounts is 0, so at most one payment row is written, and it carries the net
    // amount and not the title's.
    grava_comprovante_recebimento(cheque ? 0 : liquido, cheque ? liquido : 0, valor_pago);
    // Ended explicitly so that the printing message is gone before the transfer begins.
    finaliza_barra_progresso();
    dm_frente_caixa->transfere_dados_servidor();
}

// The settlement windows reach the receipt through these entries.
void registra_comprovante_nao_fiscal() {
    // Inside this namespace the unqualified name in the lambda is the function above, not the zx
    // entry of the same name, so the entry forwards to the implementation and does not call
    // itself. The entries must be assigned before a settlement window uses them.
    zx::abre_comprovante_nao_fiscal = [](const QString& cnpj_cpf, const QString& nome,
                                         const QString& endereco) {
        abre_comprovante_nao_fiscal(cnpj_cpf, nome, endereco);
    };
    zx::emite_comprovante_nao_fiscal_baixa_titulo = [](const QString& indice, int forma,
                                                       double titulo, double pago, double juros,
                                                       double desconto) {
        emite_comprovante_nao_fiscal_baixa_titulo(indice, forma, titulo, pago, juros, desconto);
    };
}

}  // namespace zx::ecf
