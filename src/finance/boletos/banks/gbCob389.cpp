/*
 * Prepares Mercantil do Brasil boletos and CNAB 400 remittance records, and reads the bank's
 * return records back into titles. b389_digito supplies both CalcularDigitoNossoNumero and the
 * remittance detail, so the two agree on the digit. GerarRemessa passes b389_cabecalho and
 * b389_detalhe to the shared cnab writer, and LerRetorno passes two lambdas to the shared reader.
 * Those callbacks hold the bank's column positions, so a layout change is made in them.
 */
#include "finance/boletos/banks/gbCob389.h"

#include "finance/boletos/banks/bancos.h"
#include "finance/boletos/banks/leitura_cnab.h"
#include "finance/boletos/banks/registro_cnab.h"

namespace zx {

namespace {

const QString b389_codigo = QStringLiteral("389");
const QString b389_nome = QStringLiteral("Banco Mercantil Brasil");

QString b389_num(const QString& texto, int largura) {
    return Formatar(texto, largura, false, QLatin1Char('0'));
}

// Shared by the check digit, the free field and the printed box, so the three use the agency in
// the same four-digit form.
QString b389_agencia(const TgbTitulo& t) {
    return digitos_boleto(t, t.Cedente.ContaBancaria.CodigoAgencia, 4, "Agência");
}

QString b389_digito(const TgbTitulo& t) {
    // The agency must come first and both parts must keep their full width, since a modulo 11
    // weight depends on the digit's position. Agency 0012 and own number 345 are summed as
    // "00120000000345".
    return Modulo11(b389_agencia(t) + b389_num(t.NossoNumero, 10), 9);
}

QString b389_cabecalho(const TgbCobranca& cob, const TgbTitulo& primeiro) {
    const TgbCedente& ced = primeiro.Cedente;
    // The pieces must add up to 400 columns. The first eight take 11 + 15 + 4 + 15 + 1 + 30 + 3 +
    // 15 = 94, which puts the file date at 95-100; the file number falls at 390-394. LerRetorno
    // reads both from the same columns of the return's header.
    return cnab::Registro(400)
        .fixo(QLatin1StringView("01REMESSA01"))
        .txt(QStringLiteral("COBRANCA"), 15)
        .num(ced.ContaBancaria.CodigoAgencia, 4)
        .num(ced.NumeroCPFCGC, 15)
        .brancos(1)
        .txt(ced.Nome, 30)
        .num(ced.ContaBancaria.Banco.Codigo(), 3)
        .txt(QStringLiteral("BANCANTIL"), 15)
        .campos(cnab::data_remessa(cob.DataArquivo, true))
        .brancos(281)
        .fixo(QLatin1StringView("01600"))
        .brancos(3)
        .txt(QString::number(cob.NumeroArquivo), 5)
        .fixo(QLatin1StringView("000001"))
        .texto();
}

QString b389_detalhe(const TgbTitulo& t, int sequencia) {
    // The layout carries no command of its own: a write-off or a change sent here would reach
    // the bank as a new registration of the title.
    if (t.TipoOcorrencia != toRemessaRegistrar)
        cnab::recusa_ocorrencia(t);
    const TgbCedente& ced = t.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    const TgbEndereco& end = t.Sacado.Endereco;
    // Order and widths alone place each field, so a changed width moves everything after it.
    // Counting from 1, the payee code falls at 29-37, SeuNumero at 38-62, the own number at 67-76
    // with its digit at 77, and the due date at 121-126. The zeros written as 13 + 6 + 13 + 13 +
    // 13 fill 161-218, so no interest, discount or rebate is taken from the title.
    return cnab::Registro(400)
        .fixo(QLatin1StringView("1"))
        .campos(cnab::tipo_inscricao_400(ced.TipoInscricao))
        .num(ced.NumeroCPFCGC, 14)
        .num(conta.CodigoAgencia, 4)
        .num(conta.NumeroConta, 7)
        .num(ced.CodigoCedente + ced.DigitoCodigoCedente, 9)
        .txt(t.SeuNumero, 25)
        .num(conta.NumeroConta, 4)
        .num(cnab::nosso_numero_remessa(t, 10), 10)
        .num(b389_digito(t), 1)
        .brancos(5)
        .num(ced.NumeroCPFCGC, 15)
        .zeros(10)
        .fixo(QLatin1StringView("101"))
        .txt(t.SeuNumero, 10)
        .campos(cnab::data_exigida_remessa(t, t.DataVencimento,
                                           QStringLiteral("Data de vencimento"), true))
        .campos(cnab::valor_remessa(t, t.ValorDocumento, 13))
        .num(conta.Banco.Codigo(), 3)
        .zeros(5)
        .fixo(QLatin1StringView("03N"))
        .campos(
            cnab::data_exigida_remessa(t, t.DataDocumento, QStringLiteral("Data de emissão"), true))
        .fixo(QLatin1StringView("0000"))
        .zeros(13 + 6 + 13 + 13 + 13)
        .campos(cnab::tipo_inscricao_400(t.Sacado.TipoInscricao))
        .num(t.Sacado.NumeroCPFCGC, 14)
        .txt(t.Sacado.Nome, 40)
        .endereco_400(end)
        .brancos(30 + 12)
        .fixo(QLatin1StringView("1"))
        .num(sequencia, 6)
        .texto();
}

}  // namespace

QStringList TgbBanco389::OperacoesPublicadas() const {
    return {QStringLiteral("GetNomeBanco"),
            QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"),
            QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa"),
            QStringLiteral("LerRetorno")};
}

void TgbBanco389::GetNomeBanco(QString& nome) {
    nome = b389_nome;
}

void TgbBanco389::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    digito = b389_digito(titulo);
}

void TgbBanco389::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    // The widths 4 + 10 + 1 + 9 and the closing "2" make the 25 positions of the free field.
    campo_livre = b389_agencia(titulo) + digitos_boleto(titulo, titulo.NossoNumero, 10, "Nosso número") +
                  Formatar(titulo.CalculaDigitoNossoNumero(), 1) +
                  digitos_boleto(titulo, titulo.Cedente.CodigoCedente, 9, "Código do cedente") + QLatin1Char('2');
}

void TgbBanco389::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                 QString& nosso_numero, QString& carteira,
                                 QString& especie_documento) {
    agencia_codigo_cedente =
        b389_agencia(titulo) + QStringLiteral(" / ") + b389_num(titulo.Cedente.CodigoCedente, 9);
    // The digit follows with no separator: own number 345 with digit 7 prints as "00000003457".
    nosso_numero = b389_num(titulo.NossoNumero, 10) + titulo.CalculaDigitoNossoNumero();
    carteira = Formatar(titulo.Carteira, 3);
    especie_documento.clear();
}

bool TgbBanco389::GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) {
    // Cleared before the layout test, so the caller's list is empty, not stale, when the exception
    // below leaves the method.
    remessa.clear();
    // Its file is CNAB 400 only: asked for another layout it writes none, and says so.
    if (cobranca.LayoutArquivo != laCNAB400)
        throw ErroBoleto(QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco %1 - %2")
                             .arg(QStringLiteral("389"), b389_nome));
    // The list is assigned after the whole file has been built, so an exception raised for one
    // title leaves it empty, not half filled.
    remessa =
        cnab::gera_remessa_400(cobranca, {b389_codigo, b389_nome, b389_cabecalho, b389_detalhe});
    return true;
}

bool TgbBanco389::LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) {
    const auto tamanho = cnab::inicia_retorno(cobranca, retorno);
    // The length is tested before any field is read, because the fixed columns below fit a
    // 400-character line alone.
    if (tamanho != 400)
        cnab::recusa_tamanho(cobranca, tamanho);
    const auto cabecalho = [](const cnab::Leitura& cab, TgbCobranca& cob) {
        // Six characters from column 95, taken from the header line and stored once on the
        // collection, not on each title.
        cob.DataArquivo = cab.data6(95, "Data de gravação do arquivo", true);
        cob.NumeroArquivo =
            static_cast<int>(cab.numero(390, 394, "Número do arquivo de retorno", true));
    };
    const auto detalhe = [](const cnab::Leitura& cab, const cnab::Leitura& r, TgbTitulo& t) {
        TgbCedente& ced = t.Cedente;
        // Runs before the assignments below so that the agency, account and payee code read here
        // are the ones that stand.
        cnab::le_cedente_400(cab, r, ced);
        ced.ContaBancaria.CodigoAgencia = r.texto(18, 21);
        ced.ContaBancaria.NumeroConta = r.texto(24, 30);
        ced.CodigoCedente = r.texto(29, 37);
        t.SeuNumero = r.texto(38, 62);
        // Columns count from 1 and include both ends, so 67-76 is ten characters, the place and
        // width b389_detalhe gives the own number.
        t.NossoNumero = r.texto(67, 76);
        // The bank's code, so that a payment can be told from an entry confirmation.
        t.OcorrenciaOriginal = r.texto(109, 110);
        // Payments and confirmations alike get this kind, so code that needs to tell them apart
        // must look at OcorrenciaOriginal.
        t.TipoOcorrencia = toRetornoOutrasOcorrencias;
        t.DataOcorrencia = r.data6(111, "Data da ocorrência", true);
        // The return carries the title's value at 153-165, not at 127-139 where the remittance
        // puts it.
        t.ValorDocumento = r.valor(153, 165, "Valor do título");
        t.ValorDespesaCobranca = r.valor(176, 188, "Tarifa de cobrança");
        cnab::le_valores_400(r, t);
        t.DataCredito = r.data6(296, "Data do crédito", true);
    };
    // The detail callback comes before the header callback in this list, although the header is
    // defined first above.
    return cnab::ler_retorno_400(cobranca, retorno, {b389_codigo, b389_nome, detalhe, cabecalho});
}

void registra_banco_389() {
    registra_classe_banco(QStringLiteral("TgbBanco389"),
                          [] { return std::make_unique<TgbBanco389>(); });
}

}  // namespace zx
