/*
 * Reads the CNAB 400 return file of a bank described by a Banco, which gives the positions and
 * texts that differ while the procedure is shared. ler_retorno hands the lines to the common
 * reader, which comes back to ler_retorno_400 for the 400 layout. That function checks the
 * header's size and opening text, then gives the common reader two callbacks, one for the header
 * and one that fills a title from a detail record. A refused header raises ErroBoleto.
 */
#include "finance/boletos/banks/retorno_291_320_353.h"

#include "finance/boletos/banks/leitura_cnab.h"

namespace zx::retorno291 {

namespace {

void r291_detalhe(const Banco& banco, const cnab::Leitura& cab, const cnab::Leitura& r,
                  TgbTitulo& t) {
    TgbCedente& ced = t.Cedente;
    cnab::le_cedente_400(cab, r, ced);
    t.SeuNumero = r.texto(38, 62);
    t.Carteira = r.texto(108, 108);
    cnab::le_ocorrencia_400(r, banco.ocorrencias, t);
    // The bank sends one date: that of the occurrence, the day of the credit for a payment.
    t.DataOcorrencia = r.data6(111, "Data da ocorrência", true);
    t.DataCredito = t.DataOcorrencia;
    t.NumeroDocumento = r.texto(117, 126);
    // Positions are inclusive, so adding 7 reads eight: a start of 50 would read 50 to 57.
    t.NossoNumero = r.texto(banco.nosso_numero, banco.nosso_numero + 7);
    t.ValorDocumento = r.valor(153, 165, "Valor do título");
    ced.ContaBancaria.CodigoAgencia = r.texto(169, 172);
    ced.ContaBancaria.DigitoConta = r.texto(173, 173);
    t.ValorDespesaCobranca =
        r.valor(banco.despesa_cobranca, banco.despesa_cobranca + 12, "Tarifa de cobrança");
    cnab::le_valores_400(r, t);
    // An empty std::function throws when called, hence the test for banks that have no reason to
    // read.
    if (banco.motivo)
        banco.motivo(r, t);
}

}  // namespace

bool ler_retorno(TgbCobranca& cobranca, const QStringList& linhas, const Banco& banco) {
    return cnab::le_retorno_240_400(cobranca, linhas,
                                    [&] { return ler_retorno_400(cobranca, linhas, banco); });
}

bool ler_retorno_400(TgbCobranca& cobranca, const QStringList& linhas, const Banco& banco) {
    // The header's size comes before its contents, and these banks name the layout when the
    // header is not a return's; the common reader checks the rest (bank, details, trailer).
    if (cnab::linhas_uteis(linhas) > 0) {
        const QString& primeira = linhas.first();
        // Cleared ahead of the checks, so a refused file does not leave the titles of an earlier
        // read behind.
        cobranca.Titulos.Clear();
        if (primeira.size() != 400) {
            cobranca.LayoutArquivo = laOutro;
            throw ErroBoleto(
                QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes")
                    .arg(primeira.size()));
        }
        if (!primeira.startsWith(QLatin1String("02RETORNO01COBRANCA")))
            throw ErroBoleto(cobranca.NomeArquivo +
                             QStringLiteral(" não é um arquivo de retorno de cobrança com "
                                            "layout CNAB400"));
    }
    const auto cabecalho = [&banco](const cnab::Leitura& cab, TgbCobranca& cob) {
        cob.DataArquivo = cab.data6(95, "Data de gravação do arquivo", true);
        cob.NumeroArquivo = static_cast<int>(cab.numero(
            banco.numero_arquivo_inicio, banco.numero_arquivo_fim, "Número do arquivo", true));
    };
    // Both callbacks hold banco by reference, so the caller's Banco has to live until the common
    // reader returns.
    const auto detalhe = [&banco](const cnab::Leitura& cab, const cnab::Leitura& r, TgbTitulo& t) {
        r291_detalhe(banco, cab, r, t);
    };
    return cnab::ler_retorno_400(cobranca, linhas, {banco.codigo, banco.nome, detalhe, cabecalho});
}

}  // namespace zx::retorno291
