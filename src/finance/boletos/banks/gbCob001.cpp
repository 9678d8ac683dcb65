/*
 * Answers what a boleto and its bank files ask of bank 001, and is written so that derived banks
 * can adjust single steps. The barcode field and the printed texts are built from one title at a
 * time, with the check digits feeding the printed own number. The remittance methods pick a
 * layout, fill a profile and hand the whole collection to a shared writer. Return reading goes to
 * free functions that get the bank's identity from a virtual method. The class adds no data
 * members, so its methods need no order of calls.
 */
#include "finance/boletos/banks/gbCob001.h"

#include "finance/boletos/banks/bancos.h"

namespace zx {

namespace {

QString cob001_digitos(const QString& valor, int largura) {
    return Formatar(valor, largura, false, QLatin1Char('0'));
}

QString cob001_texto(const QString& valor, int largura) {
    return Formatar(valor, largura, true, QLatin1Char(' '));
}

}  // namespace

// The per-layout methods, such as GerarRemessaCNAB240, are public yet not named here; GerarRemessa
// is the entry that chooses between them.
QStringList TgbBanco001::OperacoesPublicadas() const {
    return {QStringLiteral("GetNomeBanco"),
            QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"),
            QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa"),
            QStringLiteral("LerRetorno")};
}

void TgbBanco001::GetNomeBanco(QString& nome) {
    nome = QStringLiteral("BANCO DO BRASIL S.A.");
}

// Walks from the last digit with weights 2, 3 and so on up to base, then starts again at 2. For
// "00000000001" the sum is 2, the remainder 2 and the digit 11 - 2 = 9. An empty value sums to 0
// and gives "X", or "0" when the remainder is asked for.
QString TgbBanco001::Modulo11_BB(const QString& valor, int base, bool resto) {
    int soma = 0;
    int peso = 2;
    for (int i = valor.size() - 1; i >= 0; --i) {
        const QChar c = valor.at(i);
        if (!c.isDigit())
            throw ErroBoleto(QStringLiteral("'%1' não é um número válido").arg(valor));
        soma += c.digitValue() * peso;
        peso = peso >= base ? 2 : peso + 1;
    }
    const int r = soma % 11;
    if (resto)
        return QString::number(r);
    // Remainders 0 and 1 give 11 and 10, which do not fit one position, and both become "X";
    // remainders 2 to 10 give 9 down to 1, so "0" never comes out of this branch.
    const int d = 11 - r;
    return d > 9 ? QStringLiteral("X") : QString::number(d);
}

void TgbBanco001::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    const QString r = Modulo11Pesos9a2(cob001_digitos(titulo.NossoNumero, 11));
    // A result of "10" would take two positions, so "X" stands for it; other results pass
    // unchanged.
    digito = r == QLatin1String("10") ? QStringLiteral("X") : r;
}

// The agreement's length sets how the 25 digits are split. Up to 4 digits: 4 + own number 7 +
// agency 4 + payee 8 + carteira 2. With 5 or 6: 6 + 5 + 4 + 8 + 2. With 7: six zeros + 7 + 10 + 2,
// without agency or payee. A carteira that is not agreement-based, with an agreement of another
// length than 7, has 11 + 4 + 8 + 2.
QString TgbBanco001::CampoLivre001(const TgbTitulo& titulo, bool carteira_curta, bool carteira_11) {
    const bool curta = carteira_curta || titulo.TipoLayout == QLatin1String("BANCO DO BRASIL");
    const QString carteira = cob001_texto(titulo.Carteira, curta ? 2 : 6);
    const QString c2 = carteira.left(2);
    const int l = titulo.Convenio.size();

    QString nn;
    // Carteira 11 counts as agreement-based only if the caller says so; 16, 17 and 18 count in
    // either case.
    const bool por_convenio = (carteira_11 && c2 == QLatin1String("11")) ||
                              c2 == QLatin1String("16") || c2 == QLatin1String("17") ||
                              c2 == QLatin1String("18");
    const auto cabe = [&titulo](const QString& valor, int largura, const char* campo, const QString& prefixo = {}) {
        return digitos_boleto(titulo, valor, largura, campo, prefixo);
    };
    // The own number is written after its agreement: only the agreement may stand before the
    // sequence the bars keep.
    if (!por_convenio)
        nn = cabe(titulo.NossoNumero, 11, "Nosso número", titulo.Convenio);
    else if (l <= 4)
        nn = cabe(titulo.Convenio, 4, "Convênio") + cabe(titulo.NossoNumero, 7, "Nosso número", titulo.Convenio);
    else if (l <= 6)
        nn = cabe(titulo.Convenio, 6, "Convênio") + cabe(titulo.NossoNumero, 5, "Nosso número", titulo.Convenio);
    else if (l == 7)
        nn = cabe(titulo.Convenio, 7, "Convênio") + cabe(titulo.NossoNumero, 10, "Nosso número", titulo.Convenio);

    // A field of other than 25 digits is refused by the barcode itself, naming the title.
    if (l == 7)
        return QStringLiteral("000000") + nn + c2;
    return nn + cabe(titulo.Cedente.ContaBancaria.CodigoAgencia, 4, "Agência") +
           cabe(titulo.Cedente.CodigoCedente, 8, "Código do cedente") + c2;
}

void TgbBanco001::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    campo_livre = CampoLivre001(titulo, false, true);
}

QString TgbBanco001::AgenciaCodigoCedente001(const TgbTitulo& titulo) {
    const TgbCedente& cedente = titulo.Cedente;
    // Only the agency is brought to a fixed width; the rest is printed as the title holds it.
    // Agency 1234-5 and payee 6789-0 give "1234-5 / 6789-0".
    return cob001_digitos(cedente.ContaBancaria.CodigoAgencia, 4) + u'-' +
           cedente.ContaBancaria.DigitoAgencia + QStringLiteral(" / ") + cedente.CodigoCedente +
           u'-' + cedente.DigitoCodigoCedente;
}

void TgbBanco001::FormatarBoleto001(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                    QString& nosso_numero, QString& carteira,
                                    QString& especie_documento, bool carteira_curta) {
    agencia_codigo_cedente = AgenciaCodigoCedente001(titulo);

    const QString nn11 = cob001_digitos(titulo.NossoNumero, 11);
    // Seven digits of agreement print 17 digits without a check digit, the same width as the 7 +
    // 10 in the barcode; six print 11 digits, a hyphen and the digit; any other length prints 11
    // digits, a dot and the Modulo11_BB digit.
    switch (titulo.Convenio.size()) {
        case 7:
            nosso_numero = cob001_digitos(titulo.NossoNumero, 17);
            break;
        case 6: {
            QString digito;
            // This is a virtual call, so a derived class that overrides the digit changes the
            // printed number too.
            CalcularDigitoNossoNumero(titulo, digito);
            nosso_numero = nn11 + u'-' + digito;
            break;
        }
        default:
            nosso_numero = nn11 + u'.' + Modulo11_BB(nn11, 9, false);
    }

    // Read from this title, not from the collection, so titles of one collection can print
    // carteiras of different widths.
    const bool curta = carteira_curta || titulo.TipoLayout == QLatin1String("BANCO DO BRASIL");
    carteira = cob001_texto(titulo.Carteira, curta ? 2 : 6);
    especie_documento = QStringLiteral("DM");
}

void TgbBanco001::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                 QString& nosso_numero, QString& carteira,
                                 QString& especie_documento) {
    FormatarBoleto001(titulo, agencia_codigo_cedente, nosso_numero, carteira, especie_documento,
                      false);
}

bool TgbBanco001::GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) {
    // Any other layout answers false and leaves remessa as it was. Both writers are virtual, so a
    // derived class can replace one and keep this choice.
    switch (cobranca.LayoutArquivo) {
        case laCNAB240:
            return GerarRemessaCNAB240(cobranca, remessa);
        case laCNAB400:
            return GerarRemessaCNAB400(cobranca, remessa);
        default:
            return false;
    }
}

bool TgbBanco001::GerarRemessaCNAB240(TgbCobranca& cobranca, QStringList& remessa) {
    // The first title alone decides the variant for the whole file. The count is tested first
    // because an empty collection has no item 0; it takes the else branch below.
    const bool variante_b = cobranca.Titulos.Count() > 0 && cobranca.Titulos.Items(0).TipoLayout ==
                                                                QLatin1String("BANCO DO BRASIL");
    Perfil240 perfil;
    perfil.codigo_arquivo = QStringLiteral("001");
    perfil.codigo_titulo = QStringLiteral("001");
    perfil.codigo_recusa = QStringLiteral("001");
    perfil.nome_recusa = QStringLiteral("BANCO DO BRASIL S.A.");
    // This variant relies on the defaults of Perfil240 and sets only names and versions, while the
    // other branch overrides many of them. A changed default therefore reaches this variant first.
    if (variante_b) {
        perfil.nome_cabecalho = QStringLiteral("BANCO DO BRASIL S.A.");
        perfil.versao_arquivo = QStringLiteral("084");
        perfil.versao_lote = QStringLiteral("043");
    } else {
        perfil.versao_arquivo = QStringLiteral("083");
        perfil.versao_lote = QStringLiteral("042");
        perfil.nosso_numero = Perfil240::nnTexto;
        perfil.carteira_codigo = false;
        perfil.emissao_carteira_11 = false;
        perfil.agencia = Perfil240::agComDigitoZero;
        perfil.juros = Perfil240::jrComData;
        perfil.nosso_numero_complementar = false;
        perfil.baixa_dias_zeros = false;
        perfil.segmento_r = Perfil240::srNunca;
        perfil.arquivo_zeros = true;
    }
    return EscreveCnab240(cobranca, remessa, perfil);
}

bool TgbBanco001::GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa) {
    // The braces fill Perfil400 by position: the titles' code, the refusal's code and name, then
    // leiaute_convenio. Swapping the struct's strings would still compile and mix them up here.
    return EscreveCnab400(
        cobranca, remessa,
        {QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL S.A."), true});
}

// The three return methods below take their bank from here, so one override redirects them all.
BancoRetorno001 TgbBanco001::BancoDoRetorno() const {
    return {QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL S.A.")};
}

bool TgbBanco001::LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) {
    return ler_retorno_001(cobranca, retorno, BancoDoRetorno());
}

bool TgbBanco001::LerRetornoCNAB240(TgbCobranca& cobranca, const QStringList& retorno) {
    return ler_retorno_cnab240_001(cobranca, retorno, BancoDoRetorno());
}

bool TgbBanco001::LerRetornoCNAB400(TgbCobranca& cobranca, const QStringList& retorno) {
    return ler_retorno_cnab400_001(cobranca, retorno, BancoDoRetorno());
}

QString TgbBanco001::VerificaOcorrenciaOriginal(const QString& codigo,
                                                TLayoutArquivo layout) const {
    return descricao_ocorrencia_001(codigo, layout);
}

QString TgbBanco001::VerificaMotivoRejeicaoComando(const QString& ocorrencia, const QString& motivo,
                                                   TLayoutArquivo layout) const {
    return descricao_motivo_rejeicao_001(ocorrencia, motivo, layout);
}

std::vector<OcorrenciaBanco> TgbBanco001::TabelaOcorrencias() const {
    return tabela_ocorrencias_001();
}

// Hands over the class name with a function that makes a new object at each call.
void registra_banco_001() {
    registra_classe_banco(QStringLiteral("TgbBanco001"),
                          [] { return std::make_unique<TgbBanco001>(); });
}

}  // namespace zx
