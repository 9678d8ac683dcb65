/*
 * Computes the check digits and the barcode field of bank 021 and turns its titles into
 * 400-character records and back. The remittance method checks the layout, then passes two local
 * builders, one for the header and one for a title, to the shared CNAB 400 writer. The return
 * method works the same way with two lambdas given to the shared reader. Boxes such as the own
 * number at 63-70 sit at the same positions in both directions, so a field moved in the builder
 * has to be compared with the reader.
 */
#include "finance/boletos/banks/gbCob021.h"

#include "finance/boletos/banks/bancos.h"
#include "finance/boletos/banks/leitura_cnab.h"
#include "finance/boletos/banks/registro_cnab.h"

namespace zx {

namespace {

const QString b021_nome = QStringLiteral("BANESTES");

QString b021_num(const QString& texto, int largura) {
    return Formatar(texto, largura, false, QLatin1Char('0'));
}

// The first round's digit is appended to the eight digits, and the second round runs over all
// nine. The second argument is the highest weight: 2 to 9 cover eight digits and 2 to 10 cover
// nine, so no weight repeats in either round. The second round's result is what comes back.
QString b021_digito_nosso_numero(const TgbTitulo& t) {
    const QString numero = b021_num(t.NossoNumero, 8);
    return Modulo11(numero + Modulo11(numero, 9), 10);
}

// Account and payee name come from the first title and stand for the whole file. The widths add up
// to 400, with the date at 95-100 and the sequence number in the last six positions, so a width
// changed here must be made up in a neighbouring field.
QString b021_header(const TgbCobranca& cob, const TgbTitulo& primeiro) {
    const TgbContaBancaria& conta = primeiro.Cedente.ContaBancaria;
    return cnab::Registro(400)
        .fixo(QLatin1StringView("01REMESSA01"))
        .txt(QStringLiteral("COBRANCA"), 15)
        .num(conta.NumeroConta, 10)
        .txt(conta.DigitoConta, 1)
        .brancos(9)
        .txt(primeiro.Cedente.Nome, 30)
        .num(conta.Banco.Codigo(), 3)
        .txt(b021_nome, 8)
        .brancos(7)
        .campos(cnab::data_remessa(cob.DataArquivo, true))
        .brancos(294)
        .fixo(QLatin1StringView("000001"))
        .texto();
}

QString b021_detalhe(const TgbTitulo& t, int sequencia) {
    // The layout carries registrations only ("01"): a write-off or a change sent in it would
    // register the title again.
    if (t.TipoOcorrencia != toRemessaRegistrar)
        cnab::recusa_ocorrencia(t);
    const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    const TgbEndereco& end = t.Sacado.Endereco;
    // The order and widths of the calls set the positions: account and digit at 18-28, own number
    // at 63-70 and its digit at 71-72, command at 109-110, due date at 121-126. The "000" after
    // that date and the ten digits of the value together fill 127-139. SeuNumero goes in twice, 25
    // wide at 38-62 and 10 wide at 111-120.
    return cnab::Registro(400)
        .fixo(QLatin1StringView("1"))
        .campos(cnab::tipo_inscricao_400(t.Cedente.TipoInscricao))
        .num(t.Cedente.NumeroCPFCGC, 14)
        .num(conta.NumeroConta, 10)
        .txt(conta.DigitoConta, 1)
        .brancos(9)
        .txt(t.SeuNumero, 25)
        .num(cnab::nosso_numero_remessa(t, 8), 8)
        .num(t.CalculaDigitoNossoNumero(), 2)
        .brancos(16)
        .zeros(4)
        .brancos(15)
        .num(t.Carteira, 1)
        .fixo(QLatin1StringView("01"))
        .txt(t.SeuNumero, 10)
        .campos(cnab::data_exigida_remessa(t, t.DataVencimento,
                                           QStringLiteral("Data de vencimento"), true))
        .fixo(QLatin1StringView("000"))
        .campos(cnab::valor_remessa(t, t.ValorDocumento, 10))
        .num(conta.Banco.Codigo(), 3)
        .zeros(5)
        .fixo(QLatin1StringView("05N"))
        .campos(
            cnab::data_exigida_remessa(t, t.DataDocumento, QStringLiteral("Data de emissão"), true))
        .fixo(QLatin1StringView("00009"))
        .zeros(12)
        .brancos(6)
        .zeros(39)
        .campos(cnab::tipo_inscricao_400(t.Sacado.TipoInscricao))
        .num(t.Sacado.NumeroCPFCGC, 14)
        .txt(t.Sacado.Nome, 40)
        .endereco_400(end)
        // The lines' breaks become blanks in the fitting.
        .txt(t.Instrucoes.join(QStringLiteral("\r\n")), 40)
        .fixo(QLatin1StringView("000"))
        .num(sequencia, 6)
        .texto();
}

}  // namespace

QString CalcularDuploDigito(const QString& digitos) {
    // The first digit is the usual modulo 10: a product above 9 less 9 is the sum of its digits.
    int primeiro = Modulo10(digitos).toInt();
    // The remainder is asked for, not the digit, because a remainder of 1 must be seen here: 11 -
    // 1 = 10 would not fit one position.
    int resto = Modulo11(digitos + QString::number(primeiro), 7, true).toInt();
    // Moving the first digit on changes the remainder by 2 or 4, so this runs at most once.
    while (resto == 1) {
        // For "21" the first digit is 6 and the sum 12 + 3 + 8 = 23 leaves 1; moved on to 7, the
        // sum is 25, the remainder 3 and the answer "78". The % 10 takes a 9 round to 0, keeping
        // one digit.
        primeiro = (primeiro + 1) % 10;
        resto = Modulo11(digitos + QString::number(primeiro), 7, true).toInt();
    }
    // Remainder 0 is set apart because 11 - 0 would be two digits; 2 to 10 give 9 down to 1.
    return QString::number(primeiro) + QString::number(resto == 0 ? 0 : 11 - resto);
}

QStringList TgbBanco021::OperacoesPublicadas() const {
    return {QStringLiteral("GetNomeBanco"),
            QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"),
            QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa"),
            QStringLiteral("LerRetorno")};
}

void TgbBanco021::GetNomeBanco(QString& nome) {
    nome = b021_nome;
}

void TgbBanco021::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    digito = b021_digito_nosso_numero(titulo);
}

void TgbBanco021::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    // 8 + 11 + 4 digits make 23, and the two check digits bring the field to 25. They are worked
    // out over the whole base, so anything added to it must come before that call.
    const QString base = digitos_boleto(titulo, titulo.NossoNumero, 8, "Nosso número") +
                         digitos_boleto(titulo, titulo.Cedente.ContaBancaria.NumeroConta, 11, "Conta") +
                         QStringLiteral("2021");
    campo_livre = base + CalcularDuploDigito(base);
}

void TgbBanco021::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                 QString& nosso_numero, QString& carteira,
                                 QString& especie_documento) {
    agencia_codigo_cedente = b021_num(titulo.Cedente.ContaBancaria.CodigoAgencia, 4) +
                             QLatin1Char('/') + b021_num(titulo.Cedente.CodigoCedente, 11) +
                             QLatin1Char('-') + titulo.Cedente.DigitoCodigoCedente;
    nosso_numero =
        b021_num(titulo.NossoNumero, 8) + QLatin1Char('-') + titulo.CalculaDigitoNossoNumero();
    carteira = b021_num(titulo.Carteira, 1);
    // The bank gives no text for this box; clearing it keeps out whatever the caller's string
    // held.
    especie_documento.clear();
}

bool TgbBanco021::GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) {
    // Cleared before the checks, and filled only once the writer has returned, so a refused layout
    // or title leaves the list empty.
    remessa.clear();
    // Its file is CNAB 400 only: asked for another layout it writes none, and says so.
    if (cobranca.LayoutArquivo != laCNAB400)
        throw ErroBoleto(QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco %1 - %2")
                             .arg(QStringLiteral("021"), b021_nome));
    remessa = cnab::gera_remessa_400(cobranca,
                                     {QStringLiteral("021"), b021_nome, b021_header, b021_detalhe});
    return true;
}

bool TgbBanco021::LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) {
    // Checked before anything is read: a file of other records fails here, not on a field
    // beyond the end of its lines.
    const qsizetype tamanho = cnab::inicia_retorno(cobranca, retorno);
    if (tamanho != 400)
        cnab::recusa_tamanho(cobranca, tamanho);
    // Reads the date at 95-100, where the remittance header also has it, and the file number at
    // 101-107.
    const auto cabecalho = [](const cnab::Leitura& cab, TgbCobranca& cob) {
        cob.DataArquivo = cab.data6(95, "Data de gravação do arquivo", true);
        cob.NumeroArquivo =
            static_cast<int>(cab.numero(101, 107, "Número do arquivo de retorno", true));
    };
    const auto detalhe = [](const cnab::Leitura& cab, const cnab::Leitura& r, TgbTitulo& t) {
        TgbCedente& ced = t.Cedente;
        cnab::le_cedente_400(cab, r, ced);
        // Positions 18-28 hold the account and its digit together, eleven characters, and both
        // fields receive them. This comes after le_cedente_400, so these values are the ones that
        // stand.
        ced.CodigoCedente = r.texto(18, 28);
        ced.ContaBancaria.NumeroConta = ced.CodigoCedente;
        t.SeuNumero = r.texto(38, 62);
        t.NossoNumero = r.texto(63, 70);
        // Without the bank's texts the code itself tells a payment from an entry.
        t.OcorrenciaOriginal = r.texto(109, 110);
        t.TipoOcorrencia = toRetornoOutrasOcorrencias;
        t.DataOcorrencia = r.data6(111, "Data da ocorrência", true);
        t.ValorDocumento = r.valor(153, 165, "Valor do título");
        t.ValorDespesaCobranca = r.valor(176, 188, "Despesas de cobrança");
        t.ValorOutrasDespesas = r.valor(189, 201, "Outras despesas");
        cnab::le_valores_400(r, t);
    };
    // The shared reader gets the detail lambda before the header one; the braces fill its argument
    // by position.
    return cnab::ler_retorno_400(cobranca, retorno,
                                 {QStringLiteral("021"), b021_nome, detalhe, cabecalho});
}

void registra_banco_021() {
    registra_classe_banco(QStringLiteral("TgbBanco021"),
                          [] { return std::make_unique<TgbBanco021>(); });
}

}  // namespace zx
