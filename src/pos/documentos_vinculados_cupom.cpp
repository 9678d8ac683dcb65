/*
 * Prints what follows a saved coupon and settles its TEF transaction according to what came out on
 * paper. The TEF voucher goes first: its result decides whether the transaction is confirmed or is
 * undone together with the coupon, and the other vouchers and the cheques follow when that step
 * ends as Concluidos. The steps talk through globals of the printer and TEF layers (confirmado,
 * erro_impressora_fiscal, numero_cupom_impressora, counters, start and end times), so these are
 * reset before a document and read before the next. Recording a document appends to the coupon
 * data set, so the sale's values travel in CupomDocumentosVinculados, not in the current row.
 */
#include "pos/documentos_vinculados_cupom.h"

#include "app/pos/udm_frente_caixa.h"
#include "common/formatacao.h"
#include "common/mensagens.h"
#include "common/ponto_falha.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/recuperacao_venda.h"
#include "pos/tef/arquivos_tef.h"
#include "pos/tef/ufuncoes_tef.h"
#include "sales/rotinas_venda.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace zx {

// Cents from a dial-up manager and from the Cappta client, which keeps the amount it was asked
// for; reais plus hundredths from a dedicated manager.
double valor_aprovado_cartao_tef(const QString& valor_complementar) {
    const double transacao = valor_transacao_tef.trimmed().toDouble();
    if (tipo_tef() == QLatin1String("TEF Discado") ||
        obtem_operadora_tef() == QLatin1String("Cappta")) {
        // "12345" becomes 123.45; the complementary amount plays no part here.
        return transacao / 100.0;
    }
    // "123" with a complement of "45" gives 123.45, and a blank complement adds nothing.
    return transacao + valor_complementar.trimmed().toDouble() / 100.0;
}

namespace documentos_vinculados {

const QString kReferenciaCupom = QStringLiteral("REF. CUPOM FISCAL Nº ");
const QString kGerenciadorInativo = QStringLiteral("  Gerenciador padrão NÃO está ativo!   \r\r");
const QString kReterCupom = QStringLiteral("Transação não Efetuada. Favor Reter o Cupom.");

// A printer step is called again while the operator answers the retry question with yes.
template <class Passo>
void repete(Passo&& passo) {
    do {
        // The flag is a global, so a yes left by an earlier question would repeat a step that had
        // already succeeded. The loop also ends when a failed step is not retried, so callers must
        // look at erro_impressora_fiscal afterwards.
        confirmado = false;
        passo();
    } while (confirmado);
}

// Both texts come from one reading of the printer's clock, so the date and the time cannot fall on
// different sides of midnight. Their formats must stay equal to those
// grava_documento_vinculado_cupom parses, or the row is left without them.
void guarda_momento(QString& data, QString& hora) {
    const QDateTime m = ecf::momento_impressora_fiscal();
    data = m.date().toString(QStringLiteral("dd/MM/yyyy"));
    hora = m.time().toString(QStringLiteral("HH:mm:ss"));
}

// Zero stands for "no counter": preenche_contadores_comprovante skips it, so a document whose
// counter is not read does not inherit the one of the document before.
void zera_contadores() {
    ecf::contador_operacao_nao_fiscal = 0;
    ecf::contador_relatorio_gerencial = 0;
    ecf::contador_comprovante_credito = 0;
}

// The new coupon rows of the documents take no counters from the printer: they are set from
// what the printing read. The sale's own setting comes back afterwards.
class SemContadoresCupom {
public:
    // These guards nest. The one inside grava_documento_vinculado_cupom restores the true set by
    // its caller's guard, and the outermost restores the sale's own value, also when an exception
    // leaves the block.
    SemContadoresCupom() : anterior_(ignora_contadores_cupom) { ignora_contadores_cupom = true; }
    ~SemContadoresCupom() { ignora_contadores_cupom = anterior_; }
    SemContadoresCupom(const SemContadoresCupom&) = delete;
    SemContadoresCupom& operator=(const SemContadoresCupom&) = delete;

private:
    bool anterior_;
};

QString valor_texto(double valor) {
    return formata_numero(valor, 2);
}

// The providers for which confirma_e_limpa also has to remove the pending marker file once the
// transaction is confirmed.
bool provedor_arquivos() {
    const QString provedor = identifica_provedor_tef();
    return provedor == QLatin1String("Cielo") || provedor == QLatin1String("Convcard");
}

// After a confirmation nothing of the transaction is left pending. One the manager did not take
// keeps its markers, so the transaction is settled later instead of being lost.
void confirma_e_limpa() {
    if (!confirma_transacao_tef()) {
        return;
    }
    if (provedor_arquivos()) {
        tef_interno::remove_se_existe(caminho_local_tef(kArquivoPendenteTef));
    }
    tef_interno::remove_se_existe(caminho_local_tef(kArquivoTef));
}

// The dial-up manager is waited for; any other kind gives up without confirming.
void confirma_transacao_impressa() {
    // Ends in one of two ways: the manager answers and the confirmation is attempted once, or the
    // manager is silent and is not a dial-up one. In the second case the marker files stay in
    // place. With a dial-up manager the message box paces the loop.
    for (;;) {
        if (verifica_gerenciador_tef_ativo()) {
            confirma_e_limpa();
            return;
        }
        if (tipo_tef() != QLatin1String("TEF Discado")) {
            return;
        }
        mostra_mensagem(kGerenciadorInativo);
    }
}

double valor_aprovado_cartao(const CupomDocumentosVinculados& cupom) {
    return valor_aprovado_cartao_tef(cupom.valor_complementar_tef);
}

// Run before the first try and again before a reprint. The cleared start time matters: after a
// failed try, a non-empty one tells imprime_comprovante_tef_cupom that printing had begun and that
// there is a document to record.
void prepara_comprovante_tef(const QString& tipo, bool segunda_via) {
    tipo_documento_cupom = tipo;
    data_inicio_comprovante.clear();
    hora_inicio_comprovante.clear();
    zera_contadores();
    imprime_como_relatorio_gerencial = segunda_via;
}

// A management report just printed: its COO, counters and closing, each step ending the chain
// when the printer fails; then its record.
bool registra_relatorio_gerencial(const QString& numero_cupom_fiscal) {
    // The steps pass their results through globals, so the order is fixed: the number and the
    // counters are read while the report is still open, then it is closed, and the end time is
    // taken last. After a failure no row is written for the report.
    repete([] {
        QString coo;
        ecf::le_numero_cupom_impressora_fiscal(coo);
        // The leading zero turns a blank answer into 0, and "001234" still reads as 1234.
        numero_cupom_impressora = (QStringLiteral("0") + coo.trimmed()).toInt();
    });
    if (erro_impressora_fiscal) {
        return false;
    }
    repete([] { ecf::contador_operacao_nao_fiscal = ecf::le_contador_operacoes_nao_fiscais(); });
    if (erro_impressora_fiscal) {
        return false;
    }
    repete([] { ecf::contador_relatorio_gerencial = ecf::le_contador_relatorios_gerenciais(); });
    if (erro_impressora_fiscal) {
        return false;
    }
    repete([] { ecf::fecha_relatorio_gerencial_impressora(); });
    if (erro_impressora_fiscal) {
        return false;
    }
    guarda_momento(data_fim_comprovante, hora_fim_comprovante);
    // Set here because the type may still be that of the TEF voucher; the credit-voucher counter
    // is cleared for the same reason, since a management report has none.
    tipo_documento_cupom = QStringLiteral("RG");
    ecf::contador_comprovante_credito = 0;
    grava_documento_vinculado_cupom(numero_cupom_fiscal, false);
    return true;
}

// One voucher printed as a management report and recorded.
template <class Imprime>
bool imprime_relatorio(const QString& numero_cupom_fiscal, Imprime&& imprime) {
    // The start time is taken once, before the first try, so a report that needed retries shows
    // when printing was first attempted. Imprime must be callable repeatedly, because repete runs
    // the same lambda again.
    zera_contadores();
    guarda_momento(data_inicio_comprovante, hora_inicio_comprovante);
    repete(imprime);
    if (erro_impressora_fiscal) {
        return false;
    }
    return registra_relatorio_gerencial(numero_cupom_fiscal);
}

}  // namespace documentos_vinculados

using namespace documentos_vinculados;

// Takes a copy of the row's values, so it has to run while the data set stands on the sale's
// coupon; recording a document later moves the cursor to a new row. The whole coupon discount is
// taken as the redeemed amount until the caller sets another.
CupomDocumentosVinculados le_cupom_documentos_vinculados(db::ClientDataSet& cupom) {
    const auto texto = [&cupom](const char* coluna) {
        return cupom.fieldByName(coluna).asString().trimmed();
    };
    CupomDocumentosVinculados d;
    d.numero_cupom_fiscal = texto("NUMERO_CUPOM_FISCAL");
    d.cliente = cupom.fieldByName("CLIENTE").asInteger();
    d.nome_cliente = texto("NOME_CLIENTE");
    d.endereco_cliente = texto("ENDERECO_CLIENTE");
    d.bairro_cliente = texto("BAIRRO_CLIENTE");
    d.cidade_cliente = texto("CIDADE_CLIENTE");
    d.estado_cliente = texto("ESTADO_CLIENTE");
    d.cnpj_cpf_cliente = texto("CNPJ_CPF_CLIENTE");
    d.documento = texto("DOCUMENTO");
    d.numero_documento = cupom.fieldByName("NUMERO_DOCUMENTO").asInteger();
    d.valor_juros = cupom.fieldByName("VALOR_JUROS").asFloat();
    d.valor_desconto = cupom.fieldByName("VALOR_DESCONTO").asFloat();
    d.valor_desconto_item = d.valor_desconto;
    d.resgate_cartao_fidelidade = texto("RESGATE_CARTAO_FIDELIDADE") == QLatin1String("2");
    d.nome_convenio = texto("NOME_CONVENIO");
    return d;
}

// Columns without a value are left untouched rather than written as 0 or blank. The credit-voucher
// counter and the Cappta texts are skipped for ordinary reports, since those globals may still
// hold the values of the TEF voucher printed earlier in the same chain.
void preenche_contadores_comprovante(db::ClientDataSet& c, bool comprovante_tef) {
    const auto contador = [&c](const char* coluna, int valor) {
        if (valor > 0) {
            c.fieldByName(coluna).setValue(valor);
        }
    };
    contador("CONTADOR_OPERACAO_NAO_FISCAL", ecf::contador_operacao_nao_fiscal);
    contador("CONTADOR_RELATORIO_GERENCIAL", ecf::contador_relatorio_gerencial);
    if (!comprovante_tef) {
        return;
    }
    contador("CONTADOR_COMPROVANTE_CDC", ecf::contador_comprovante_credito);
    const auto texto = [&c](const char* coluna, const QString& valor) {
        if (!valor.trimmed().isEmpty()) {
            c.fieldByName(coluna).setAsString(valor);
        }
    };
    texto("CAPPTA_COMPROVANTE_CLIENTE", cappta_comprovante_cliente);
    texto("CAPPTA_COMPROVANTE_LOJA", cappta_comprovante_loja);
    texto("CAPPTA_COMPROVANTE_NUM_CTRL", cappta_numero_controle);
}

void grava_documento_vinculado_cupom(const QString& numero_cupom_fiscal, bool comprovante_tef) {
    db::ClientDataSet& c = dm_frente_caixa->cdscupom_fiscal;
    // The guard must be up before the append and stay up until the row is saved, because the
    // counters come from the globals filled by the printing just done.
    SemContadoresCupom sem_contadores;
    c.append();
    c.fieldByName("NUMERO_CUPOM_FISCAL").setValue(numero_cupom_impressora);
    const auto momento = [&c](const char* coluna_data, const char* coluna_hora, const QString& data,
                              const QString& hora) {
        // A text that does not parse, such as an empty one, gives an invalid date or time, and the
        // column then stays as the append left it.
        const QDate d = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
        const QTime h = QTime::fromString(hora, QStringLiteral("HH:mm:ss"));
        if (d.isValid()) {
            c.fieldByName(coluna_data).setValue(d);
        }
        if (h.isValid()) {
            c.fieldByName(coluna_hora).setValue(h);
        }
    };
    momento("EMISSAO", "HORA", data_inicio_comprovante, hora_inicio_comprovante);
    momento("DATA_FINAL_EMISSAO", "HORA_FINAL_EMISSAO", data_fim_comprovante, hora_fim_comprovante);
    c.fieldByName("STATUS").setAsString(QStringLiteral("Faturado"));
    preenche_contadores_comprovante(c, comprovante_tef);
    if (comprovante_tef && !numero_cupom_fiscal.trimmed().isEmpty()) {
        c.fieldByName("CAPPTA_COMPROVANTE_CUPOM_REF").setAsString(numero_cupom_fiscal);
    }
    // This text carries the sale's coupon number for every kind of document; the Cappta reference
    // column above is filled for TEF vouchers alone.
    c.fieldByName("OBSERVACAO").setAsString(kReferenciaCupom + numero_cupom_fiscal);
    c.post();
    grava_cupom_fiscal();
}

// The result tells the caller whether the "keep the coupon" message was already shown, not whether
// the undo worked. False with a TEF applied therefore leaves the message to the caller, as
// imprime_comprovante_tef_cupom does, so the operator reads it once.
bool cancela_transacao_tef(const CupomDocumentosVinculados& cupom, TelaDocumentosVinculados& tela) {
    if (!cupom.tef_cartao && !cupom.tef_cheque) {
        return false;
    }
    for (;;) {
        if (verifica_gerenciador_tef_ativo()) {
            // A dedicated manager that took the undo gets the message here; in the other cases it
            // is left to the caller.
            const bool desfeita = nao_confirma_transacao_tef();
            const bool avisa = desfeita && tipo_tef() == QLatin1String("TEF Dedicado");
            if (avisa) {
                mostra_mensagem(kReterCupom);
            }
            tela.habilita_formas_pagamento();
            return avisa;
        }
        if (tipo_tef() != QLatin1String("TEF Discado")) {
            mostra_mensagem(QLatin1Char(' ') + kReterCupom);
            // The next Cielo or Convcard finishing undoes it before its own request.
            tef_interno::grava_local_descarregado(
                kArquivoPendenteTef, kCancelamentoPendenteTef + QStringLiteral("\r\n"));
            return true;
        }
        mostra_mensagem(kGerenciadorInativo);
    }
}

FimDocumentosVinculados imprime_comprovante_tef_cupom(const CupomDocumentosVinculados& cupom,
                                                      TelaDocumentosVinculados& tela,
                                                      bool como_relatorio) {
    const bool tef = cupom.tef_cartao || cupom.tef_cheque;
    if (!tef || !comprovante_tef_disponivel) {
        // A dedicated cheque query prints nothing: it is confirmed at once.
        if (cupom.tef_cheque && tipo_tef() == QLatin1String("TEF Dedicado") &&
            verifica_gerenciador_tef_ativo()) {
            confirma_e_limpa();
        }
        return FimDocumentosVinculados::Concluidos;
    }
    tela.mostra_totais_fixos(cupom.valor_juros, cupom.valor_desconto);
    QString forma;
    if (cupom.tef_cartao) {
        forma = QStringLiteral("CARTAO");
        // The amount is computed from the manager's raw text before this assignment replaces that
        // text with reais, in the form the voucher is printed with.
        valor_transacao_tef = valor_texto(valor_aprovado_cartao(cupom));
    } else {
        forma = QStringLiteral("CHEQUE");
        valor_transacao_tef = valor_texto(cupom.valor_cheque_consulta);
    }
    SemContadoresCupom sem_contadores;
    prepara_comprovante_tef(como_relatorio ? QStringLiteral("RG") : QStringLiteral("CC"),
                            como_relatorio);
    // Stays false until a voucher comes out whole; it alone chooses between confirming the
    // transaction and undoing it with the coupon.
    bool impresso = false;
    grava_etapa_venda(etapa_venda::kComprovanteTef);
    int tentativa_comprovante_tef = 1;
    // Success raises the counter to 2 and ends the loop. A failure leaves it at 1, so reprints are
    // not limited here: they go on for as long as reimprime_comprovante_tef is set, and otherwise
    // the break leaves with impresso still false.
    while (tentativa_comprovante_tef < 2) {
        ecf::inicia_modo_tef_impressora_fiscal();
        // A COO left by an earlier document must not be taken for this one's.
        numero_cupom_impressora = 0;
        if (imprime_comprovante_tef(forma, valor_transacao_tef, numero_cupom_transacao_tef,
                                    tela.rotulo_mensagem_operador())) {
            ++tentativa_comprovante_tef;
            impresso = true;
            if (numero_cupom_impressora > 0) {
                grava_documento_vinculado_cupom(cupom.numero_cupom_fiscal, true);
            }
            continue;
        }
        // What reached the paper is a document of the printer's all the same.
        if (!data_inicio_comprovante.isEmpty() && numero_cupom_impressora > 0) {
            grava_documento_vinculado_cupom(cupom.numero_cupom_fiscal, true);
        }
        if (reimprime_comprovante_tef) {
            // The reprint is a new document with its own start time and counters, and takes the
            // form of a management report.
            prepara_comprovante_tef(QStringLiteral("RG"), true);
            continue;
        }
        break;
    }
    // Put back however the loop ended, since prepara_comprovante_tef may have raised it and the
    // flag outlives this call.
    imprime_como_relatorio_gerencial = false;
    if (impresso) {
        grava_etapa_venda(etapa_venda::kConfirmacaoTef);
        ponto_falha(ponto_venda::kComprovanteImpresso);
        // Confirmed after the paper is out and the stage is written; confirming earlier would
        // leave a charged customer without a voucher if printing then failed.
        confirma_transacao_impressa();
        return FimDocumentosVinculados::Concluidos;
    }
    // The customer holds no voucher of a transaction now undone: the coupon paid by it, still the
    // printer's last fiscal document, is cancelled too.
    grava_etapa_venda(etapa_venda::kDesfazTef);
    const bool avisado = cancela_transacao_tef(cupom, tela);
    grava_etapa_venda(etapa_venda::kCancelamento);
    bool cancelado = false;
    repete([&cancelado] {
        // TEF mode is entered again on each try, and cancelado keeps the answer of the last one.
        ecf::inicia_modo_tef_impressora_fiscal();
        cancelado = ecf::cancela_cupom_impressora_fiscal();
    });
    ecf::finaliza_modo_tef_impressora_fiscal();
    // Both tests are needed: the cancellation counts when the call reports it and no printer error
    // stands. The same pair decides between CupomCancelado and CupomNaoCancelado below.
    if (cancelado && !erro_impressora_fiscal) {
        grava_etapa_venda(etapa_venda::kCanceladoImpressora);
    }
    if (!avisado) {
        mostra_mensagem(kReterCupom);
    }
    return cancelado && !erro_impressora_fiscal ? FimDocumentosVinculados::CupomCancelado
                                                : FimDocumentosVinculados::CupomNaoCancelado;
}

bool imprime_comprovante_resgate_cupom(const CupomDocumentosVinculados& cupom) {
    if (tef_interno::empresa_tef("UTILIZA_CARTAO_FIDELIDADE") != QLatin1String("2") ||
        !cupom.resgate_cartao_fidelidade || cupom.valor_desconto_item <= 0) {
        // Nothing due counts as success, so the chain goes on to the next voucher.
        return true;
    }
    ecf::silencia_erro_impressora = false;
    SemContadoresCupom sem_contadores;
    return imprime_relatorio(cupom.numero_cupom_fiscal, [&cupom] {
        ecf::imprime_comprovante_resgate_pontos(
            cupom.nome_cliente, cupom.endereco_cliente, cupom.bairro_cliente,
            cupom.cnpj_cpf_cliente, cupom.numero_cupom_fiscal, cupom.pontos_resgatados,
            cupom.saldo_disponivel_cartao, cupom.saldo_bloqueado_cartao);
    });
}

bool imprime_comprovantes_crediario_convenio_cupom(const CupomDocumentosVinculados& cupom) {
    if (cupom.valor_crediario <= 0 && cupom.valor_convenio <= 0) {
        return true;
    }
    // "1" asks the operator, "2" prints without asking, and any other value prints nothing. One
    // answer covers both vouchers of a coupon paid partly on store credit and partly by agreement.
    const QString opcao = tef_interno::empresa_tef("IMPRIME_COMPROVANTE_NAO_FISCAL");
    if (opcao == QLatin1String("1")) {
        if (!mostra_confirmacao(QStringLiteral("Desejas Imprimir o Comprovante Não Fiscal ?"))) {
            return true;
        }
    } else if (opcao != QLatin1String("2")) {
        return true;
    }
    ecf::silencia_erro_impressora = false;
    SemContadoresCupom sem_contadores;
    // Each voucher is a report and a recorded row of its own. If this one fails the agreement
    // voucher is not tried, while rows already recorded stay.
    if (cupom.valor_crediario > 0 && !imprime_relatorio(cupom.numero_cupom_fiscal, [&cupom] {
            ecf::imprime_comprovante_crediario(
                QString::number(cupom.cliente) + QStringLiteral(" - ") + cupom.nome_cliente,
                cupom.cidade_cliente + QStringLiteral(",") + cupom.estado_cliente +
                    QStringLiteral(", ") + cupom.endereco_cliente,
                cupom.bairro_cliente, cupom.cnpj_cpf_cliente, cupom.numero_cupom_fiscal,
                cupom.documento, cupom.numero_documento, cupom.valor_crediario);
        })) {
        return false;
    }
    if (cupom.valor_convenio > 0 && !imprime_relatorio(cupom.numero_cupom_fiscal, [&cupom] {
            ecf::imprime_comprovante_convenio(cupom.nome_convenio, cupom.nome_cliente,
                                              cupom.endereco_cliente, cupom.bairro_cliente,
                                              cupom.cnpj_cpf_cliente, cupom.numero_cupom_fiscal,
                                              cupom.valor_convenio, cupom.dia_fechamento_convenio);
        })) {
        return false;
    }
    return true;
}

// Returns nothing, so a cheque that fails to print does not turn the chain into Interrompidos.
void imprime_cheques_cupom(const CupomDocumentosVinculados& cupom) {
    if (tef_interno::caixa_tef("IMPRIME_CHEQUE_FRENTE_CAIXA") != QLatin1String("2") ||
        cupom.valor_cheque_consulta <= 0 ||
        !mostra_confirmacao(QStringLiteral("Desejas Imprimir o(s) Cheque(s) do Cliente ?"))) {
        return;
    }
    repete([] { ecf::abre_impressora_cheque(); });
    if (erro_impressora_fiscal) {
        return;
    }
    db::ClientDataSet* cheques = cupom.cheques_pagamento;
    if (cheques && cheques->active()) {
        const QString favorecido = tef_interno::empresa_tef("NOME");
        for (cheques->first(); !cheques->eof(); cheques->next()) {
            repete([cheques, &favorecido] {
                ecf::imprime_cheque(
                    cheques->fieldByName("BANCO").asString(),
                    formata_numero(cheques->fieldByName("VALOR").asFloat(), 2, true), favorecido,
                    cheques->fieldByName("NOME_CIDADE").asString(),
                    cheques->fieldByName("VENCIMENTO")
                        .asDate()
                        .toString(QStringLiteral("dd/MM/yyyy")),
                    QString());
            });
            if (erro_impressora_fiscal) {
                // Leaves just the loop: the cheque printer was opened above and still has to be
                // closed below.
                break;
            }
        }
    }
    ecf::fecha_impressora_cheque();
}

FimDocumentosVinculados imprime_documentos_vinculados_cupom(const CupomDocumentosVinculados& cupom,
                                                            TelaDocumentosVinculados& tela) {
    // The printer leaves TEF mode right after this step, before the result is looked at, so the
    // early return does not leave it in that mode.
    const FimDocumentosVinculados tef = imprime_comprovante_tef_cupom(cupom, tela);
    ecf::finaliza_modo_tef_impressora_fiscal();
    if (tef != FimDocumentosVinculados::Concluidos) {
        return tef;
    }
    grava_etapa_venda(etapa_venda::kDocumentosVinculados);
    // The && stops at the first failure: a failed redemption voucher skips the other vouchers, and
    // the cheques with them.
    const bool inteiros = imprime_comprovante_resgate_cupom(cupom) &&
                          imprime_comprovantes_crediario_convenio_cupom(cupom);
    if (inteiros) {
        imprime_cheques_cupom(cupom);
    }
    ecf::finaliza_modo_tef_impressora_fiscal();
    return inteiros ? FimDocumentosVinculados::Concluidos : FimDocumentosVinculados::Interrompidos;
}

}  // namespace zx
