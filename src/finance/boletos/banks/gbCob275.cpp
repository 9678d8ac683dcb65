/*
 * Turns titles into bank 275's boleto fields and CNAB 400 remittance, and reads the bank's CNAB
 * 400 return back into titles. The class supplies record layouts as callbacks: header, detail and
 * trailer for cnab::gera_remessa_400, header and detail for cnab::ler_retorno_400. A remittance
 * record is a chain of fields in column order that must add up to 400 characters, so a changed
 * width moves every field after it. An occurrence, CPF or total that does not fit the layout
 * raises ErroBoleto, and then no remittance is handed back.
 */
#include "finance/boletos/banks/gbCob275.h"

#include "finance/boletos/banks/bancos.h"
#include "finance/boletos/banks/leitura_cnab.h"
#include "finance/boletos/banks/registro_cnab.h"

#include <iterator>

namespace zx {

namespace {

// Exactly 15 characters long, the width b275_header gives the bank name.
const QString b275_nome = QStringLiteral("Banco Real S.A.");

// Pads with zeros on the left: "45" in 4 places gives "0045".
QString b275_num(const QString& texto, int largura) {
    return Formatar(texto, largura, false, QLatin1Char('0'));
}

// tipo is a plain int so that one struct and one lookup serve both enums. The compiler will
// therefore not notice an occurrence being searched in the table of document kinds.
struct B275Codigo {
    int tipo;  // TTipoOcorrencia or TEspecieDocumento
    const char* codigo;
};

constexpr B275Codigo b275_ocorrencias_remessa[] = {
    {toRemessaRegistrar, "01"},
    {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaConcederDesconto, "17"},
    {toRemessaAlterarVencimento, "06"},
    {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtesto, "10"},
    {toRemessaAlterarNumeroControle, "07"},
};

// Kinds share codes ("01" covers three of them), so the table cannot be read backwards from code
// to kind.
constexpr B275Codigo b275_especies[] = {
    {edDuplicataMercantil, "01"},
    {edDuplicataMercantialIndicacao, "01"},
    {edDuplicataRural, "01"},
    {edDuplicataServico, "08"},
    {edDuplicataServicoIndicacao, "08"},
    {edNotaPromissoria, "02"},
    {edNotaPromissoriaRural, "02"},
    {edNotaSeguro, "03"},
    {edRecibo, "05"},
};

// Gives the first match, or an empty string when the type has no row. The two callers treat the
// empty string differently: one refuses the title, the other falls back to a general code.
QString b275_codigo(const B275Codigo* inicio, const B275Codigo* fim, int tipo) {
    for (const B275Codigo* c = inicio; c != fim; ++c)
        if (c->tipo == tipo)
            return QLatin1String(c->codigo);
    return {};
}

// There is no default code here: an occurrence without a row in the table throws, and the
// remittance is not produced.
QString b275_ocorrencia(const TgbTitulo& t) {
    const QString codigo = b275_codigo(std::begin(b275_ocorrencias_remessa),
                                       std::end(b275_ocorrencias_remessa), t.TipoOcorrencia);
    if (codigo.isEmpty())
        throw ErroBoleto(QStringLiteral(
            "Ocorrência de remessa inválida ou não disponível para o banco 275 - Banco Real S.A."));
    return codigo;
}

// A kind without a row is no error; edWarrant, for instance, goes out as "99".
QString b275_especie(TEspecieDocumento especie) {
    const QString codigo = b275_codigo(std::begin(b275_especies), std::end(b275_especies), especie);
    return codigo.isEmpty() ? QStringLiteral("99") : codigo;
}

// Kind code and number in 16 places. The bank takes a CPF as its nine digits, "000" and its two
// check digits; a CPF of another size would shift every field after it, so it is refused.
QString b275_inscricao(const TgbPessoa& pessoa, const char* quem, const TgbTitulo& t) {
    const QString tipo = cnab::tipo_inscricao_400(pessoa.TipoInscricao);
    const QString& numero = pessoa.NumeroCPFCGC;
    // Any other kind of registration is padded with zeros to 14 places and skips the CPF check
    // below.
    if (pessoa.TipoInscricao != tiPessoaFisica)
        return tipo + b275_num(numero, 14);
    // An empty number fails by its length, and so does a CPF typed with dots and hyphen, which has
    // 14 characters. The explicit range also turns away non-Latin digits, which QChar::isDigit
    // would accept.
    bool digitos = numero.size() == 11;
    for (QChar c : numero)
        digitos = digitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digitos)
        throw ErroBoleto(
            QStringLiteral("CPF do %1 inválido em remessa: deve ter 11 dígitos - Nosso número: %2")
                .arg(QString::fromUtf8(quem), t.NossoNumero));
    // 12345678901 becomes 123456789 + 000 + 01, that is 12345678900001: 14 places, as in the other
    // branch.
    return tipo + numero.left(9) + QStringLiteral("000") + numero.mid(9);
}

// "00" without a protest after the due date, or for three days or fewer; otherwise the count,
// a single digit followed by a blank. More than 99 days is refused: the field has two places.
QString b275_dias_protesto(const TgbTitulo& t) {
    // A DataProtesto of 0 means that no protest date was given, so it is tested before the dates
    // are compared.
    if (t.DataProtesto == 0 || DiasEntreDatas(t.DataProtesto, t.DataVencimento) < 1)
        return QStringLiteral("00");
    const int dias = dias_protesto_remessa(t);
    // Four is the smallest count sent, as "4 "; ten goes out as "10".
    return dias < 4 ? QStringLiteral("00") : Formatar(QString::number(dias), 2);
}

// The payee's name and account come from the first title and stand for the whole file. The fields
// before the date fill columns 1-94 and the date 95-100; the 8 + 286 characters after it reach
// 394, leaving 395-400 for the sequence number, which is 1.
QString b275_header(const TgbCobranca& cob, const TgbTitulo& primeiro) {
    const TgbContaBancaria& conta = primeiro.Cedente.ContaBancaria;
    return cnab::Registro(400)
        .fixo(QLatin1StringView("0"))
        .txt(QStringLiteral("1REMESSA01COBRANCA"), 25)
        .fixo(QLatin1StringView("0"))
        .num(conta.CodigoAgencia, 4)
        .fixo(QLatin1StringView("0"))
        .num(conta.NumeroConta, 7)
        .brancos(7)
        .txt(primeiro.Cedente.Nome, 30)
        .num(conta.Banco.Codigo(), 3)
        .txt(b275_nome, 15)
        .campos(cnab::data_remessa(cob.DataArquivo, true))
        .fixo(QLatin1StringView("01600BPI"))
        .brancos(286)
        .fixo(QLatin1StringView("000001"))
        .texto();
}

// Agency (19-22), account (24-30), wallet (108) and occurrence (109-110) sit in the columns where
// LerRetorno reads them, but the own number goes out in 7 places at 65-71 and comes back at 45-59.
// The single zero before the interest and its 12 places together fill 161-173. Without a discount
// the date field holds 999999.
QString b275_detalhe(const TgbTitulo& t, int sequencia) {
    const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    const TgbEndereco& end = t.Sacado.Endereco;
    return cnab::Registro(400)
        .fixo(QLatin1StringView("1"))
        .campos(b275_inscricao(t.Cedente, "cedente", t))
        .fixo(QLatin1StringView("0"))
        .num(conta.CodigoAgencia, 4)
        .fixo(QLatin1StringView("0"))
        .num(conta.NumeroConta, 7)
        .brancos(7)
        .txt(t.SeuNumero, 25)
        .fixo(QLatin1StringView("00"))
        .num(cnab::nosso_numero_remessa(t, 7), 7)
        .fixo(QLatin1StringView("0000"))
        .zeros(13)
        .brancos(7)
        .zeros(9)
        .brancos(3)
        .num(t.Carteira, 1)
        .campos(b275_ocorrencia(t))
        .txt(t.SeuNumero, 10)
        .campos(cnab::data_exigida_remessa(t, t.DataVencimento,
                                           QStringLiteral("Data de vencimento"), true))
        .campos(cnab::valor_remessa(t, t.ValorDocumento, 13))
        .num(conta.Banco.Codigo(), 3)
        .zeros(5)
        .campos(b275_especie(t.EspecieDocumento))
        .fixo(t.AceiteDocumento == adSim ? QLatin1StringView("A") : QLatin1StringView("N"))
        .campos(
            cnab::data_exigida_remessa(t, t.DataDocumento, QStringLiteral("Data de emissão"), true))
        .campos(b275_dias_protesto(t))
        .brancos(2)
        .fixo(QLatin1StringView("0"))
        .campos(cnab::valor_remessa(t, t.ValorMoraJuros, 12))
        .campos(t.DataDesconto == 0 ? QStringLiteral("999999")
                                    : cnab::data_remessa(t.DataDesconto, true))
        .campos(cnab::valor_remessa(t, t.ValorDesconto, 13))
        .campos(cnab::valor_remessa(t, t.ValorIOF, 13))
        .campos(cnab::valor_remessa(t, t.ValorAbatimento, 13))
        .campos(b275_inscricao(t.Sacado, "sacado", t))
        .txt(t.Sacado.Nome, 40)
        .endereco_400(end)
        .brancos(40)
        .fixo(QLatin1StringView("007"))
        .num(sequencia, 6)
        .texto();
}

QString b275_trailer(int titulos, std::int64_t total_centavos) {
    const QString total = QString::number(total_centavos);
    if (total.size() > 13)
        throw ErroBoleto(
            QStringLiteral("Total dos títulos grande demais para o arquivo remessa: %1 centavos")
                .arg(total));
    // The last field counts the header and this trailer besides the titles: with 3 titles it is
    // 000005.
    return cnab::Registro(400)
        .fixo(QLatin1StringView("9"))
        .num(titulos, 6)
        .num(total, 13)
        .brancos(374)
        .num(titulos + 2, 6)
        .texto();
}

}  // namespace

// The names are plain text that the compiler does not compare with the methods, so a renamed
// method has to be changed here as well.
QStringList TgbBanco275::OperacoesPublicadas() const {
    return {QStringLiteral("GetNomeBanco"),
            QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"),
            QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa"),
            QStringLiteral("LerRetorno")};
}

void TgbBanco275::GetNomeBanco(QString& nome) {
    nome = b275_nome;
}

// The digit covers 15 + 4 + 7 places in this order. Modulo 10 weighs a digit by its position, so
// the zeros that pad agency and account matter: own number 123, agency 45 and account 678 are
// joined as 000000000000123, 0045 and 0000678.
void TgbBanco275::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    const TgbContaBancaria& conta = titulo.Cedente.ContaBancaria;
    digito = Modulo10(b275_num(titulo.NossoNumero, 15) + b275_num(conta.CodigoAgencia, 4) +
                      b275_num(conta.NumeroConta, 7));
}

// The widths 4 + 7 + 1 + 13 make up the 25 places of the free field. The own number has 13 places
// here, against 15 in the printed box and in the check digit.
void TgbBanco275::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    const TgbContaBancaria& conta = titulo.Cedente.ContaBancaria;
    campo_livre = digitos_boleto(titulo, conta.CodigoAgencia, 4, "Agência") +
                  digitos_boleto(titulo, conta.NumeroConta, 7, "Conta") + b275_num(conta.DigitoConta, 1) +
                  digitos_boleto(titulo, titulo.NossoNumero, 13, "Nosso número");
}

// Agency 45, account 678 and digit 9 print as 0045/0000678-9. The document kind is handed back
// empty for this bank.
void TgbBanco275::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                 QString& nosso_numero, QString& carteira,
                                 QString& especie_documento) {
    const TgbContaBancaria& conta = titulo.Cedente.ContaBancaria;
    agencia_codigo_cedente = b275_num(conta.CodigoAgencia, 4) + QLatin1Char('/') +
                             b275_num(conta.NumeroConta, 7) + QLatin1Char('-') + conta.DigitoConta;
    nosso_numero =
        b275_num(titulo.NossoNumero, 15) + QLatin1Char('-') + titulo.CalculaDigitoNossoNumero();
    carteira = b275_num(titulo.Carteira, 1);
    especie_documento.clear();
}

bool TgbBanco275::GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) {
    // Emptied first and assigned only after the whole file is built, so a refused layout or title
    // leaves the caller with no lines instead of those of an earlier run.
    remessa.clear();
    if (cobranca.LayoutArquivo != laCNAB400)
        throw ErroBoleto(QStringLiteral(
            "CNAB400 é o único layout de cobrança disponível para o banco 275 - Banco Real S.A."));
    // The generator passes three values to a trailer callback; this bank's record has no use for
    // the third.
    const auto trailer = [](int titulos, std::int64_t total, int) {
        return b275_trailer(titulos, total);
    };
    remessa = cnab::gera_remessa_400(
        cobranca, {QStringLiteral("275"), b275_nome, b275_header, b275_detalhe, trailer});
    return true;
}

bool TgbBanco275::LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) {
    const qsizetype tamanho = cnab::inicia_retorno(cobranca, retorno);
    if (tamanho != 400) {
        // Set before the throw, so that a caller who catches the error finds laOutro in the
        // cobranca.
        cobranca.LayoutArquivo = laOutro;
        throw ErroBoleto(
            QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes")
                .arg(tamanho));
    }
    // Columns count from 1 and include both ends: 109 to 116 is a file number of 8 digits.
    const auto cabecalho = [](const cnab::Leitura& cab, TgbCobranca& cob) {
        cob.DataArquivo = cab.data6(95, "Data de gravação do arquivo", true);
        cob.NumeroArquivo =
            static_cast<int>(cab.numero(109, 116, "Número do arquivo de retorno", true));
    };
    const auto detalhe = [](const cnab::Leitura& cab, const cnab::Leitura& r, TgbTitulo& t) {
        TgbCedente& ced = t.Cedente;
        cnab::le_cedente_400(cab, r, ced);
        // Assigned after le_cedente_400, so that this bank's columns have the last word on agency
        // and account.
        ced.ContaBancaria.CodigoAgencia = r.texto(19, 22);
        ced.ContaBancaria.NumeroConta = r.texto(24, 30);
        // The account number doubles as the payee code, since no separate code is read from the
        // record.
        ced.CodigoCedente = ced.ContaBancaria.NumeroConta;
        t.NossoNumero = r.texto(45, 59);
        t.Carteira = r.texto(108, 108);
        // Without the bank's texts the code itself tells a payment from an entry.
        t.OcorrenciaOriginal = r.texto(109, 110);
        t.TipoOcorrencia = toRetornoOutrasOcorrencias;
        t.DataOcorrencia = r.data6(111, "Data da ocorrência", true);
        t.ValorDocumento = r.valor(153, 165, "Valor do título");
        cnab::le_valores_400(r, t);
        t.DataCredito = r.data6(296, "Data do crédito", true);
    };
    return cnab::ler_retorno_400(cobranca, retorno,
                                 {QStringLiteral("275"), b275_nome, detalhe, cabecalho});
}

// The factory makes a new TgbBanco275 on each call; the string is the name the class is registered
// under.
void registra_banco_275() {
    registra_classe_banco(QStringLiteral("TgbBanco275"),
                          [] { return std::make_unique<TgbBanco275>(); });
}

}  // namespace zx
