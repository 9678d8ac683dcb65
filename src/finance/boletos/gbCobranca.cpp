/*
 * Holds the boleto model and the work around it: money and dates as numbers, Windows-1252 text,
 * field fitting and check digits, the registry of bank classes, barcode and typed line, and the
 * files exchanged with banks. Work that belongs to a bank goes through cob_chama_banco, which
 * finds the class by its three-character code, checks that it offers the operation and calls it on
 * a fresh object. CodigoBarras, GeraArquivoRemessa and LerRetorno take this route and check the
 * answer before passing it on. Refusals are raised as ErroBoleto with a text for the user. The
 * registry is shared by all callers and has its own lock.
 */
#include "finance/boletos/gbCobranca.h"

#include "common/arquivo_limitado.h"

#include "common/arredondamento.h"
#include "finance/boletos/banks/bancos.h"

#include <algorithm>
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <array>
#include <cmath>
#include <map>
#include <mutex>

namespace zx {

// ---------------------------------------------------------------- money, dates, code page

TMoeda moeda(double valor) {
    // A TMoeda counts ten-thousandths: 12.34 is 123400. llround is needed after the multiplication
    // because the product of a double can fall just under the whole number, which a plain cast
    // would cut.
    return static_cast<TMoeda>(std::llround(arredonda_valor(valor, 4) * 10000.0));
}

double valor_moeda(TMoeda valor) {
    return static_cast<double>(valor) / 10000.0;
}

std::int64_t centavos(TMoeda valor) {
    // Rounds half away from zero. The 50 takes the sign of the value because integer division
    // truncates toward zero: 12.345 is 123450 and gives 1235 cents, and -123450 gives -1235.
    return valor >= 0 ? (valor + 50) / 100 : (valor - 50) / 100;
}

namespace {

// Day 0 of a TDataHora; day 1 is 31/12/1899. The conversions treat 0 as no date, so this very day
// cannot be represented.
const QDate& cob_data_base() {
    static const QDate base(1899, 12, 30);
    return base;
}

// 0x80 to 0x9F of Windows-1252; 0 marks the five bytes the code page leaves undefined, kept as
// the control character of the same number so they come back unchanged.
constexpr std::array<char16_t, 32> kCobFaixa80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of one code point, or -1 when Windows-1252 has no such character.
int cob_byte_1252(char32_t c) {
    // ASCII and 0xA0 to 0xFF have the same numbers in Unicode; only the 32 between need the table.
    // The euro sign, 0x20AC, is found at index 0 and gives 0x80.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i) {
        const char16_t u = kCobFaixa80[static_cast<std::size_t>(i)];
        if ((u != 0 && u == c) || (u == 0 && c == static_cast<char32_t>(0x80 + i)))
            return 0x80 + i;
    }
    return -1;
}

char16_t cob_unicode_1252(unsigned char b) {
    if (b < 0x80 || b >= 0xA0)
        return b;
    const char16_t u = kCobFaixa80[b - 0x80u];
    return u != 0 ? u : static_cast<char16_t>(b);
}

}  // namespace

TDataHora data_hora(const QDate& data) {
    if (!data.isValid())
        return 0;
    return static_cast<TDataHora>(cob_data_base().daysTo(data));
}

TDataHora data_hora(const QDateTime& momento) {
    if (!momento.isValid())
        return 0;
    // The fraction is the part of the day gone by: noon adds 0.5.
    return data_hora(momento.date()) + momento.time().msecsSinceStartOfDay() / 86400000.0;
}

QDate data_de(TDataHora valor) {
    if (valor == 0)
        return {};
    return cob_data_base().addDays(static_cast<qint64>(std::floor(valor)));
}

QDateTime momento_de(TDataHora valor) {
    if (valor == 0)
        return {};
    const double dias = std::floor(valor);
    // Rounded to the millisecond, since a fraction of a day is seldom exact in binary. A result of
    // a full 86400000 is carried into the next day by addMSecs.
    const auto ms = static_cast<int>(std::llround((valor - dias) * 86400000.0));
    return QDateTime(data_de(valor), QTime(0, 0)).addMSecs(ms);
}

QByteArray para_windows1252(const QString& texto) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    // Goes by code point, so a character stored as a surrogate pair becomes one question mark and
    // not two.
    for (const char32_t c : texto.toUcs4()) {
        const int b = cob_byte_1252(c);
        bytes.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return bytes;
}

namespace {

// Tab and carriage return pass. A line feed counts as a control character, which suits a caller
// that has already split the lines.
bool cob_controle(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\r') || c == 0x7F;
}

// The text of Windows-1252 bytes, written straight into the string's buffer (a QChar appended
// at a time cost a bank file most of its reading). With `recusa_controle`, gives the position of
// the first control character instead, the text left unfinished; -1 when there is none.
qsizetype cob_texto_1252(QByteArrayView bytes, QString& texto, bool recusa_controle) {
    texto.resize(bytes.size());
    char16_t* d = reinterpret_cast<char16_t*>(texto.data());
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i) {
        if (recusa_controle && cob_controle(b[i]))
            return i;
        d[i] = cob_unicode_1252(b[i]);
    }
    return -1;
}

}  // namespace

// Refuses nothing: each byte gives one character, so lengths and positions are the same in both
// forms.
QString de_windows1252(const QByteArray& bytes) {
    QString texto;
    cob_texto_1252(bytes, texto, false);
    return texto;
}

// The message is kept as UTF-8 in runtime_error, so what() gives UTF-8 and mensagem() restores the
// accents.
ErroBoleto::ErroBoleto(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}

QString ErroBoleto::mensagem() const {
    return QString::fromStdString(what());
}

// ---------------------------------------------------------------- fitting and check digits

namespace {

[[noreturn]] void cob_nao_numero(const QString& texto) {
    throw ErroBoleto(QStringLiteral("'%1' não é um número válido").arg(texto));
}

int cob_digito(QChar c, const QString& texto) {
    if (c < u'0' || c > u'9')
        cob_nao_numero(texto);
    return c.unicode() - u'0';
}

bool cob_so_digitos(const QString& texto) {
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Upper case as Windows does it for its code page: one character for one, and a character the
// code page lacks is already lost (it becomes a blank in the next step).
QChar cob_maiuscula(QChar c) {
    // The question mark is not among the signs cob_permitido accepts, so it ends as a blank. A
    // capital outside the code page is not used either: µ would become a Greek letter, so it stays
    // as it is.
    if (c.isSurrogate() || cob_byte_1252(c.unicode()) < 0)
        return u'?';
    const QChar m = c.toUpper();
    return cob_byte_1252(m.unicode()) < 0 ? c : m;
}

// Runs after upper-casing, so the lists need only capitals: Ç gives C, and a character found
// nowhere, such as º, gives a blank. One character gives one character, which keeps field
// positions.
QChar cob_permitido(QChar c) {
    static const QString sinais = QStringLiteral("`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>");
    const char16_t u = c.unicode();
    if (u == u' ' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
        (u >= u'a' && u <= u'z') || sinais.contains(c))
        return c;
    static const std::array<std::pair<const char16_t*, char16_t>, 7> trocas = {{
        {u"ÀÁÂÃÄ", u'A'},
        {u"Ç", u'C'},
        {u"ÈÉÊË", u'E'},
        {u"ÌÍÎÏ", u'I'},
        {u"Ñ", u'N'},
        {u"ÒÓÔÕÖ", u'O'},
        {u"ÙÚÛÜ", u'U'},
    }};
    for (const auto& [de, para] : trocas)
        for (const char16_t* p = de; *p; ++p)
            if (*p == u)
                return QChar(para);
    return u' ';
}

}  // namespace

// Fits text into a field of exactly largura characters: upper case, trimmed, accents removed, then
// cut or filled. Left alignment keeps the beginning and right alignment the end: right-aligned in
// 3 with fill 0, 1 gives 001 and 12345 gives 345. The cut is silent; digitos_boleto is the form
// that refuses to lose digits. A negative width counts as zero.
QString Formatar(const QString& texto, int largura, bool alinhado_esquerda, QChar preenchimento) {
    const char16_t f = preenchimento.unicode();
    if (!((f >= u'0' && f <= u'9') || (f >= u'A' && f <= u'Z') || (f >= u'a' && f <= u'z')))
        preenchimento = u' ';
    QString t;
    t.reserve(texto.size());
    for (const QChar c : texto)
        t.append(cob_maiuscula(c));
    // Trim as the original did: blanks and control characters at both ends.
    qsizetype ini = 0, fim = t.size();
    while (ini < fim && t.at(ini).unicode() <= u' ')
        ++ini;
    while (fim > ini && t.at(fim - 1).unicode() <= u' ')
        --fim;
    t = t.mid(ini, fim - ini);
    // Done after the trim, so a character that turns into a blank here still holds its place at
    // either end.
    for (QChar& c : t)
        c = cob_permitido(c);
    largura = std::max(largura, 0);
    const qsizetype falta = std::max<qsizetype>(0, largura - t.size());
    QString r = alinhado_esquerda ? t.left(largura) + QString(falta, preenchimento)
                                  : QString(falta, preenchimento) + t.right(largura);
    return r.toUpper();
}

// Weights 2 and 1 alternate from the right and the digits of each product are added. For 001905009
// the sum is 9 + 5 + 9 + 2 = 25, so the digit is 5. A multiple of ten gives 0, and a character
// that is not a digit raises ErroBoleto.
QString Modulo10(const QString& digitos) {
    int soma = 0, peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int p = cob_digito(digitos.at(i), digitos) * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    const int d = 10 - soma % 10;
    return QString::number(d == 10 ? 0 : d);
}

// The description has to match exactly, accents and capitals included; what the table lacks
// becomes edOutros, not an error.
TEspecieDocumento especie_documento_boleto(const QString& descricao) {
    static const std::map<QString, TEspecieDocumento> tabela{
        {QStringLiteral("APÓLICE DE SEGURO"), edApoliceSeguro},
        {QStringLiteral("CHEQUE"), edCheque},
        {QStringLiteral("DUPLICATA MERCANTIL"), edDuplicataMercantil},
        {QStringLiteral("DUPLICATA MERCANTIL POR INDICAÇÃO"), edDuplicataMercantialIndicacao},
        {QStringLiteral("DUPLICATA RURAL"), edDuplicataRural},
        {QStringLiteral("DUPLICATA DE SERVIÇO"), edDuplicataServico},
        {QStringLiteral("DUPLICATA DE SERVIÇO POR INDICAÇÃO"), edDuplicataServicoIndicacao},
        {QStringLiteral("FATURA"), edFatura},
        {QStringLiteral("LETRA DE CÂMBIO"), edLetraCambio},
        {QStringLiteral("MENSALIDADE ESCOLAR"), edMensalidadeEscolar},
        {QStringLiteral("NOTA DE CREDITO COMERCIAL"), edNotaCreditoComercial},
        {QStringLiteral("NOTA DE CREDITO DE EXPORTAÇÃO"), edNotaCreditoExportacao},
        {QStringLiteral("NOTA DE CREDITO INDUSTRIAL"), edNotaCreditoIndustrial},
        {QStringLiteral("NOTA DE CREDITO RURAL"), edNotaCreditoRural},
        {QStringLiteral("NOTA DE DÉBITO"), edNotaDebito},
        {QStringLiteral("NOTA PROMISSÓRIA"), edNotaPromissoria},
        {QStringLiteral("NOTA PROMISSÓRIA RURAL"), edNotaPromissoriaRural},
        {QStringLiteral("NOTA DE SEGURO"), edNotaSeguro},
        {QStringLiteral("PARCELA CONSÓRCIO"), edParcelaConsorcio},
        {QStringLiteral("RECIBO"), edRecibo},
        {QStringLiteral("TRIPLICATA MERCANTIL"), edTriplicataMercantil},
        {QStringLiteral("TRIPLICATA DE SERVIÇO"), edTriplicataServico},
    };
    const auto especie = tabela.find(descricao);
    return especie == tabela.end() ? edOutros : especie->second;
}

// Weights run from 2 to base, starting at the right, and then begin again at 2. With base 9, 001
// sums 2 and gives 11 - 2 = 9; 104 sums 4 x 2 + 1 x 4 = 12, remainder 1, and the resulting 10 is
// written 0, as an 11 is. With resto the remainder itself is returned, which can be the two
// characters 10.
QString Modulo11(const QString& digitos, int base, bool resto) {
    int soma = 0, peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += cob_digito(digitos.at(i), digitos) * peso;
        peso = peso >= base ? 2 : peso + 1;
    }
    const int r = soma % 11;
    if (resto)
        return QString::number(r);
    const int d = 11 - r;
    return QString::number(d > 9 ? 0 : d);
}

namespace {

// Weights are given from the left, one per character. Fewer characters than weights raise
// ErroBoleto; characters beyond them are ignored.
int cob_soma_pesos(const QString& valor, const std::initializer_list<int>& pesos) {
    if (valor.size() < static_cast<qsizetype>(pesos.size()))
        cob_nao_numero(valor);
    int soma = 0;
    qsizetype i = 0;
    for (const int p : pesos)
        soma += cob_digito(valor.at(i++), valor) * p;
    return soma;
}

}  // namespace

QString Modulo11Pesos9a2(const QString& valor) {
    // The remainder itself is returned, so the answer may be 10, two characters long, and the
    // caller has to provide for it.
    return QString::number(cob_soma_pesos(valor, {7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9}) % 11);
}

QString Modulo11Base7(const QString& valor) {
    const int r = cob_soma_pesos(valor, {5, 4, 3, 2, 7, 6, 5, 4, 3, 2}) % 11;
    return QString::number(r < 2 ? 0 : 11 - r);
}

QString CalcularFatorVencimento(TDataHora data) {
    if (data == 0)
        return QStringLiteral("0000");
    // 07/10/1997 is day 35710; from 03/07/2000 (factor 1000) the factor runs to 9999 and
    // starts again at 1000, as FEBRABAN set for the restart of 22/02/2025.
    const auto dias = static_cast<long long>(std::trunc(data - 35710.0));
    if (dias < 0)
        throw ErroBoleto(
            QStringLiteral(
                "O vencimento %1 é anterior a 07/10/1997, o início do fator de vencimento")
                .arg(data_de(data).toString(QStringLiteral("dd/MM/yyyy"))));
    // Day 999 gives 0999, day 9999 gives 9999 and day 10000 gives 1000 + 9000 % 9000 = 1000. From
    // factor 1000 on, dates 9000 days apart therefore share a factor.
    const long long fator = dias < 1000 ? dias : 1000 + (dias - 1000) % 9000;
    return QStringLiteral("%1").arg(fator, 4, 10, QLatin1Char('0'));
}

// Lays the value over the mask from left to right: 00000-000 turns 12345678 into 12345-678. A
// position takes whatever character the value has, its kind is not checked. A value that ends
// early is completed with the blank, and what exceeds the mask is dropped.
QString FormatarComMascara(const QString& mascara, const QString& valor) {
    // "mask;save-literals;blank": only the first part is walked; "0" in the second means the
    // value holds no literals.
    QString corpo = mascara, branco = QStringLiteral(" ");
    bool valor_tem_literais = false;
    {
        qsizetype i = 0;
        QList<qsizetype> sep;
        for (; i < mascara.size(); ++i) {
            // A semicolon after a backslash is a literal and does not separate the parts.
            if (mascara.at(i) == u'\\') {
                ++i;
                continue;
            }
            if (mascara.at(i) == u';')
                sep.append(i);
        }
        // The last two separators count, so an earlier bare semicolon stays in the mask's body.
        if (sep.size() >= 2) {
            corpo = mascara.left(sep[sep.size() - 2]);
            const QString salva =
                mascara.mid(sep[sep.size() - 2] + 1, sep.last() - sep[sep.size() - 2] - 1);
            valor_tem_literais = salva != QStringLiteral("0");
            branco = mascara.mid(sep.last() + 1, 1);
            if (branco.isEmpty())
                branco = QStringLiteral(" ");
        }
    }
    static const QString posicoes = QStringLiteral("09#LlAaCc");
    QString r;
    qsizetype v = 0;
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo.at(i);
        if (c == u'!' || c == u'>' || c == u'<')
            continue;
        if (c == u'\\') {
            if (++i < corpo.size())
                r.append(corpo.at(i));
            // When the value brings its own literals, a literal of the mask also uses up one of
            // its characters.
            if (valor_tem_literais)
                ++v;
            continue;
        }
        if (posicoes.contains(c)) {
            r.append(v < valor.size() ? valor.at(v) : branco.at(0));
            ++v;
        } else {
            r.append(c);
            if (valor_tem_literais)
                ++v;
        }
    }
    return r;
}

// Whole days from segunda to primeira, negative when primeira is earlier. The fraction is cut
// toward zero, so 1.5 days count as 1.
int DiasEntreDatas(TDataHora primeira, TDataHora segunda) {
    return static_cast<int>(std::trunc(primeira - segunda));
}

// ---------------------------------------------------------------- the registry of bank classes

namespace {

struct CobRegistro {
    // Recursive because cob_carrega_bancos runs the library's registration with the lock held, and
    // a call from there to registra_classe_banco takes it again on the same thread.
    std::recursive_mutex trava;
    bool carregado = false;
    std::map<QString, FabricaBanco> fabricas;
};

CobRegistro& cob_registro() {
    static CobRegistro r;
    return r;
}

// The library's own banks go in before anything is looked up or added.
void cob_carrega_bancos(CobRegistro& r) {
    if (r.carregado)
        return;
    // Set before the call, or a registration made inside it would find the flag false and start
    // the loading again.
    r.carregado = true;
    registra_bancos_biblioteca();
}

// The three-character form used in the names of bank classes: 1 gives 001 and an empty code gives
// 000.
QString cob_codigo(const QString& codigo) {
    return Formatar(codigo, 3, false, u'0');
}

struct CobMensagens {
    const char16_t* classe;
    const char16_t* operacao;
};

// Finds the bank's class, checks it publishes the operation and calls it on a fresh object
// that goes away after the call, also when the call raises.
template <class Chamada>
auto cob_chama_banco(const QString& codigo_banco, const QString& operacao, CobMensagens mensagens,
                     Chamada&& chamada) {
    // A missing class and a missing operation have separate messages, both naming the fitted code.
    // The result goes back by value, since the bank object is destroyed on the way out.
    const QString codigo = cob_codigo(codigo_banco);
    std::unique_ptr<TgbClasseBanco> banco = cria_classe_banco(QStringLiteral("TgbBanco") + codigo);
    if (!banco)
        throw ErroBoleto(QString::fromUtf16(mensagens.classe).arg(codigo));
    if (!banco->Oferece(operacao))
        throw ErroBoleto(QString::fromUtf16(mensagens.operacao).arg(codigo));
    return chamada(*banco);
}

}  // namespace

TgbClasseBanco::~TgbClasseBanco() = default;
// The defaults do nothing, and an output left untouched would look like an answer; that is why
// cob_chama_banco asks Oferece before it calls.
void TgbClasseBanco::GetNomeBanco(QString&) {}
void TgbClasseBanco::CalcularDigitoNossoNumero(const TgbTitulo&, QString&) {}
void TgbClasseBanco::GetCampoLivreCodigoBarra(const TgbTitulo&, QString&) {}
void TgbClasseBanco::FormatarBoleto(const TgbTitulo&, QString&, QString&, QString&, QString&) {}
bool TgbClasseBanco::GerarRemessa(TgbCobranca&, QStringList&) {
    return false;
}
bool TgbClasseBanco::LerRetorno(TgbCobranca&, const QStringList&) {
    return false;
}
std::vector<OcorrenciaBanco> TgbClasseBanco::TabelaOcorrencias() const {
    return {};
}

// The library's banks load first, so a class registered by the program under the same name
// replaces the library's and is not overwritten later.
void registra_classe_banco(const QString& nome_classe, FabricaBanco fabrica) {
    CobRegistro& r = cob_registro();
    const std::lock_guard<std::recursive_mutex> trava(r.trava);
    cob_carrega_bancos(r);
    r.fabricas[nome_classe] = std::move(fabrica);
}

std::unique_ptr<TgbClasseBanco> cria_classe_banco(const QString& nome_classe) {
    CobRegistro& r = cob_registro();
    FabricaBanco fabrica;
    {
        const std::lock_guard<std::recursive_mutex> trava(r.trava);
        cob_carrega_bancos(r);
        const auto it = r.fabricas.find(nome_classe);
        if (it == r.fabricas.end())
            return nullptr;
        // The factory is copied here and called after the lock is released, so building a bank
        // object does not hold up other threads.
        fabrica = it->second;
    }
    return fabrica ? fabrica() : nullptr;
}

// ---------------------------------------------------------------- the model

void TgbEndereco::Copia(const TgbEndereco& outro) {
    *this = outro;
}

// 000 is kept as an empty code, so an unset bank and one set to zeros look alike.
void TgbBanco::DefineCodigo(const QString& valor) {
    const QString codigo = cob_codigo(valor);
    codigo_ = codigo == QStringLiteral("000") ? QString() : codigo;
}

QString TgbBanco::ObtemDigito() const {
    if (codigo_.isEmpty())
        return {};
    // The letter would make Modulo11 raise, so this code has its digit fixed.
    if (codigo_ == QStringLiteral("P01"))
        return QStringLiteral("9");
    return Modulo11(codigo_, 9, false);
}

// Asks the bank's class at each call and raises ErroBoleto when there is no class or it offers no
// name; code that wants the name only for a message has to catch that.
QString TgbBanco::Nome() const {
    return cob_chama_banco(
        codigo_, QStringLiteral("GetNomeBanco"),
        {u"O banco %1 não está disponível", u"O nome do banco %1 não está disponível"},
        [](TgbClasseBanco& banco) {
            QString nome;
            banco.GetNomeBanco(nome);
            return nome;
        });
}

void TgbBanco::Copia(const TgbBanco& outro) {
    // The code was fitted when it was set.
    codigo_ = outro.codigo_;
}

void TgbContaBancaria::Copia(const TgbContaBancaria& outra) {
    *this = outra;
}

void TgbPessoa::Copia(const TgbPessoa& outra) {
    // Only the person's part: a payee copied from a person keeps its own code at the bank.
    TgbPessoa::operator=(outra);
}

void TgbCedente::Copia(const TgbCedente& outro) {
    *this = outro;
}

TgbTitulo::TgbTitulo()
    : LocalPagamento(QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO")) {}

TgbTitulo::~TgbTitulo() = default;

void TgbTitulo::DefineInstrucoes(const QStringList& linhas) {
    Instrucoes = linhas;
}

// AdicionaCopia rests on this list, so a field reaches the copy only through a line here.
void TgbTitulo::Copia(const TgbTitulo& outro) {
    TipoLayout = outro.TipoLayout;
    OcorrenciaOriginal = outro.OcorrenciaOriginal;
    DescricaoOcorrenciaOriginal = outro.DescricaoOcorrenciaOriginal;
    TipoOcorrencia = outro.TipoOcorrencia;
    MotivoRejeicaoComando = outro.MotivoRejeicaoComando;
    DescricaoMotivoRejeicaoComando = outro.DescricaoMotivoRejeicaoComando;
    Cedente.Copia(outro.Cedente);
    Sacado.Copia(outro.Sacado);
    LocalPagamento = outro.LocalPagamento;
    SeuNumero = outro.SeuNumero;
    NossoNumero = outro.NossoNumero;
    NumeroDocumento = outro.NumeroDocumento;
    Carteira = outro.Carteira;
    CarteiraCodigo = outro.CarteiraCodigo;
    AceiteDocumento = outro.AceiteDocumento;
    EspecieDocumento = outro.EspecieDocumento;
    DataProcessamento = outro.DataProcessamento;
    DataDocumento = outro.DataDocumento;
    DataVencimento = outro.DataVencimento;
    DataOcorrencia = outro.DataOcorrencia;
    DataCredito = outro.DataCredito;
    DataAbatimento = outro.DataAbatimento;
    DataDesconto = outro.DataDesconto;
    DataMoraJuros = outro.DataMoraJuros;
    DataProtesto = outro.DataProtesto;
    DataBaixa = outro.DataBaixa;
    ValorDocumento = outro.ValorDocumento;
    ValorDespesaCobranca = outro.ValorDespesaCobranca;
    ValorAbatimento = outro.ValorAbatimento;
    ValorDesconto = outro.ValorDesconto;
    ValorMoraJuros = outro.ValorMoraJuros;
    ValorMulta = outro.ValorMulta;
    ValorIOF = outro.ValorIOF;
    ValorOutrasDespesas = outro.ValorOutrasDespesas;
    ValorOutrosCreditos = outro.ValorOutrosCreditos;
    ValorPago = outro.ValorPago;
    ValorCreditado = outro.ValorCreditado;
    DefineInstrucoes(outro.Instrucoes);
    EmissaoBoleto = outro.EmissaoBoleto;
}

QString TgbTitulo::CalculaDigitoNossoNumero() const {
    return cob_chama_banco(
        Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("CalcularDigitoNossoNumero"),
        {u"Os boletos para o banco %1 não estão disponíveis",
         u"O cálculo do dígito do nosso número para o banco %1 não está disponível"},
        [this](TgbClasseBanco& banco) {
            QString digito;
            banco.CalcularDigitoNossoNumero(*this, digito);
            return digito;
        });
}

// The list owns the copy on the heap, so the returned reference stays good while the list grows.
// Later changes to the original do not reach it.
TgbTitulo& TgbTituloList::AdicionaCopia(const TgbTitulo& titulo) {
    auto copia = std::make_unique<TgbTitulo>();
    copia->Copia(titulo);
    itens_.push_back(std::move(copia));
    return *itens_.back();
}

// ---------------------------------------------------------------- barcode and typed line

namespace {

// 1.234,56 for a count of cents.
QString cob_reais(std::int64_t cents) {
    QString inteiro = QString::number(std::llabs(cents) / 100);
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    return (cents < 0 ? QStringLiteral("-") : QString()) + inteiro +
           QStringLiteral(",%1").arg(std::llabs(cents) % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Joins the bank (3), the digit 9, the factor (4), the value (10) and the bank's free field (25),
// 43 positions, then inserts the check digit as the fifth, which makes 44. Each part has a fixed
// width because LinhaDigitavel cuts the code by position; that is why a value or free field of the
// wrong size is refused first.
std::unique_ptr<TgbCobCodBar> TgbTitulo::CodigoBarras() const {
    const QString banco = cob_codigo(Cedente.ContaBancaria.Banco.Codigo());
    const QString recusa =
        QStringLiteral("Código de barras inválido para o banco %1, nosso número %2: ")
            .arg(banco, NossoNumero.trimmed());
    // Ten positions hold the value: from 100,000,000.00 on every later digit would move right.
    const std::int64_t cents = centavos(ValorDocumento);
    if (cents < 0 || cents > 9999999999LL)
        throw ErroBoleto(recusa +
                         QStringLiteral("o valor do documento (R$ %1) deve estar entre R$ 0,00 e "
                                        "R$ 99.999.999,99")
                             .arg(cob_reais(cents)));
    const QString campo_livre = cob_chama_banco(
        banco, QStringLiteral("GetCampoLivreCodigoBarra"),
        {u"Os boletos para o banco %1 não estão disponíveis",
         u"A geração de código de barras para títulos do banco %1 não está disponível"},
        [this](TgbClasseBanco& b) {
            QString campo;
            b.GetCampoLivreCodigoBarra(*this, campo);
            return campo;
        });
    if (campo_livre.size() != 25)
        throw ErroBoleto(
            recusa +
            QStringLiteral("o campo livre do banco tem %1 caracteres em vez de 25 (\"%2\")")
                .arg(campo_livre.size())
                .arg(campo_livre));
    // A value of 1.234,56 enters as 0000123456.
    const QString juntos = banco + u'9' + CalcularFatorVencimento(DataVencimento) +
                           QStringLiteral("%1").arg(cents, 10, 10, QLatin1Char('0')) + campo_livre;
    // A free field with letters has no check digit: "0" never is one, and the bars read "Erro".
    QString dv = QStringLiteral("0");
    if (cob_so_digitos(juntos)) {
        // Modulo11 writes 0 for the results 10 and 11; the barcode's general digit is 1 in those
        // cases.
        dv = Modulo11(juntos, 9, false);
        if (dv == QStringLiteral("0"))
            dv = QStringLiteral("1");
    }
    auto codigo = std::make_unique<TgbCobCodBar>();
    codigo->Codigo = juntos.left(4) + dv + juntos.mid(4);
    return codigo;
}

// Interleaves digits two by two, bars from the first and spaces from the second: for 01 the
// patterns 00110 and 10001 give 0100101001. 0000 opens the code and 100 closes it, so 44 digits
// make 4 + 220 + 3 = 227 elements. A character that is not a digit gives the word Erro and no
// exception, so the caller has to compare with it before drawing.
QString TgbCobCodBar::PadraoBarras() const {
    static const std::array<const char*, 10> padroes = {
        "00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010"};
    QString s;
    s.reserve(Codigo.size() * 5 + 5);
    for (const QChar c : Codigo) {
        if (c < u'0' || c > u'9')
            return QStringLiteral("Erro");
        s.append(QLatin1StringView(padroes[static_cast<std::size_t>(c.unicode() - u'0')]));
    }
    // Digits go in pairs, so an odd count gets a leading zero.
    if (Codigo.size() % 2 != 0)
        s.prepend(QLatin1StringView(padroes[0]));
    QString r = QStringLiteral("0000");
    r.reserve(4 + s.size() + 3);
    for (qsizetype j = 0; j + 10 <= s.size(); j += 10)
        for (int k = 0; k < 5; ++k) {
            r.append(s.at(j + k));
            r.append(s.at(j + 5 + k));
        }
    r.append(QStringLiteral("100"));
    return r;
}

// One pixel per module and 50 rows, so a 44-digit code is 405 pixels wide.
QImage TgbCobCodBar::Imagem() const {
    const QString padrao = PadraoBarras();
    if (padrao == QStringLiteral("Erro")) {
        // Wide enough to show the word in place of the bars.
        QImage imagem(60, 50, QImage::Format_RGB32);
        imagem.fill(Qt::white);
        QPainter p(&imagem);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 60, 50), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Erro"));
        return imagem;
    }
    int largura = 0;
    for (const QChar c : padrao)
        largura += c == u'1' ? 3 : 1;
    QImage imagem(largura, 50, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    const QRgb preto = qRgb(0, 0, 0);
    int x = 0;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const int w = padrao.at(i) == u'1' ? 3 : 1;
        if (i % 2 == 0)
            for (int y = 0; y < 50; ++y) {
                auto* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y));
                for (int k = 0; k < w; ++k)
                    linha[x + k] = preto;
            }
        x += w;
    }
    return imagem;
}

// Rearranges the 44 positions for typing. Field 1 takes 0 to 3 and 19 to 23, fields 2 and 3 take
// 24 to 33 and 34 to 43, each followed by its Modulo10 digit; then come the general digit at 4 and
// the factor and value at 5 to 18. The result has 47 digits, 54 characters with points and blanks.
// A letter in a field raises ErroBoleto through Modulo10.
QString TgbCobCodBar::LinhaDigitavel() const {
    const QString& c = Codigo;
    const QString campo1 = c.mid(0, 4) + c.mid(19, 5);
    const QString d1 = campo1 + Modulo10(campo1);
    const QString campo2 = c.mid(24, 10);
    const QString d2 = campo2 + Modulo10(campo2);
    const QString campo3 = c.mid(34, 10);
    const QString d3 = campo3 + Modulo10(campo3);
    return d1.left(5) + u'.' + d1.mid(5) + u' ' + d2.left(5) + u'.' + d2.mid(5) + u' ' +
           d3.left(5) + u'.' + d3.mid(5) + u' ' + c.mid(4, 1) + u' ' + c.mid(5, 14);
}

// ---------------------------------------------------------------- bank files

namespace {

const CobMensagens kCobMensagensArquivo = {
    u"Processamento de arquivos remessa / retorno para o banco %1 não está disponível",
    u"A geração de arquivo remessa para o banco %1 não está disponível"};

// The bytes of the file: every record 240 or 400 characters, all of one length, one line each.
QByteArray cob_bytes_remessa(const QStringList& registros, const QString& banco) {
    const QString recusa =
        QStringLiteral("O arquivo remessa do banco %1 não foi gravado: ").arg(banco);
    if (registros.isEmpty())
        throw ErroBoleto(recusa + QStringLiteral("o banco não gerou nenhum registro"));
    QByteArray bytes;
    qsizetype tamanho = 0;
    for (qsizetype i = 0; i < registros.size(); ++i) {
        // Measured after the conversion, because positions in the file are bytes.
        const QByteArray linha = para_windows1252(registros.at(i));
        const qsizetype n = linha.size();
        if (n != 240 && n != 400)
            throw ErroBoleto(
                recusa + QStringLiteral("a linha %1 tem %2 caracteres; cada registro deve ter 240 "
                                        "ou 400 caracteres")
                             .arg(i + 1)
                             .arg(n));
        if (i == 0) {
            tamanho = n;
            bytes.reserve(registros.size() * (n + 2));
        } else if (n != tamanho) {
            throw ErroBoleto(
                recusa +
                QStringLiteral("a linha %1 tem %2 caracteres e a primeira tem %3; todos os "
                               "registros devem ter o mesmo tamanho")
                    .arg(i + 1)
                    .arg(n)
                    .arg(tamanho));
        }
        // The length test does not catch this: a line break inside a full-length record would
        // split it in two.
        if (linha.contains('\r') || linha.contains('\n'))
            throw ErroBoleto(recusa +
                             QStringLiteral("a linha %1 contém uma quebra de linha").arg(i + 1));
        bytes.append(linha);
        bytes.append("\r\n", 2);
    }
    return bytes;
}

}  // namespace

// Has the bank's class write the records, checks them and saves the file. The bank is that of the
// first title and receives the whole collection. Records are checked in memory before the file is
// opened, so a refused one leaves an existing file as it was. Returns true or raises.
bool TgbCobranca::GeraArquivoRemessa() {
    if (Titulos.Count() == 0)
        throw ErroBoleto(QStringLiteral(
            "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;
    const QString banco = cob_codigo(Titulos.Items(0).Cedente.ContaBancaria.Banco.Codigo());
    QStringList registros;
    const bool gerou =
        cob_chama_banco(banco, QStringLiteral("GerarRemessa"), kCobMensagensArquivo,
                        [&](TgbClasseBanco& b) { return b.GerarRemessa(*this, registros); });
    if (!gerou) {
        // A bank answers no only for a layout it does not write: the caller is told which.
        QString nome;
        // Nome raises for a bank that does not offer it; uncaught, that error would hide the one
        // about the layout.
        try {
            nome = Titulos.Items(0).Cedente.ContaBancaria.Banco.Nome();
        } catch (const ErroBoleto&) {
            nome = banco;
        }
        nome = nome.trimmed();
        if (LayoutArquivo == laOutro)
            throw ErroBoleto(QStringLiteral("Informe o layout do arquivo remessa (CNAB 240 ou CNAB 400) do "
                                            "banco %1 (%2).")
                                 .arg(banco, nome));
        throw ErroBoleto(QStringLiteral("A geração de arquivo remessa no layout %1 não está disponível para o "
                                        "banco %2 (%3). Escolha um layout que o banco aceite.")
                             .arg(LayoutArquivo == laCNAB240 ? QStringLiteral("CNAB 240") : QStringLiteral("CNAB 400"),
                                  banco, nome));
    }
    const QByteArray bytes = cob_bytes_remessa(registros, banco);
    if (NomeArquivo.trimmed().isEmpty())
        throw ErroBoleto(
            QStringLiteral(
                "O arquivo remessa do banco %1 não foi gravado: informe o nome do arquivo")
                .arg(banco));
    // Written beside the target and renamed over it only when whole.
    QSaveFile arquivo(NomeArquivo);
    // With the fallback on, Qt could write straight into the target where it cannot create a
    // temporary file, and a failure would leave it half written.
    arquivo.setDirectWriteFallback(false);
    const auto falha = [&] {
        return ErroBoleto(
            QStringLiteral("Não foi possível gravar o arquivo remessa %1: %2")
                .arg(QFileInfo(NomeArquivo).absoluteFilePath(), arquivo.errorString()));
    };
    if (!arquivo.open(QIODevice::WriteOnly))
        throw falha();
    if (arquivo.write(bytes) != bytes.size()) {
        // Built before cancelWriting, so the message holds the error of the write itself.
        const ErroBoleto erro = falha();
        arquivo.cancelWriting();
        throw erro;
    }
    if (!arquivo.commit())
        throw falha();
    return true;
}

// Fits a number to its field and refuses to lose digits. The characters that would be cut at the
// left may only be zeros, or equal prefixo apart from leading zeros. With width 5, 0012345 gives
// 12345; 1712345 raises, unless prefixo is 17 or 0017. An empty prefixo excuses nothing.
QString digitos_boleto(const TgbTitulo& titulo, const QString& valor, int largura, const char* campo,
                       const QString& codigo, const QString& nome, const QString& prefixo) {
    const QString significativos =
        Formatar(valor, static_cast<int>(valor.size()), false, QLatin1Char('0'));
    const QString cortado = significativos.left(std::max<qsizetype>(0, significativos.size() - largura));
    const auto sem_zeros = [](const QString& t) {
        qsizetype zeros = 0;
        while (zeros < t.size() && t.at(zeros) == QLatin1Char('0'))
            ++zeros;
        return t.mid(zeros);
    };
    const bool so_o_prefixo = !cortado.isEmpty() && !prefixo.isEmpty() && sem_zeros(cortado) == sem_zeros(prefixo);
    if (!sem_zeros(cortado).isEmpty() && !so_o_prefixo)
        throw ErroBoleto(QStringLiteral("%1 '%2' não cabe nos %3 dígitos do boleto do banco %4 - "
                                        "%5 - Nosso número: %6")
                             .arg(QString::fromUtf8(campo), valor.trimmed(),
                                  QString::number(largura), codigo, nome,
                                  titulo.NossoNumero.trimmed()));
    return Formatar(valor, largura, false, QLatin1Char('0'));
}

QString digitos_boleto(const TgbTitulo& titulo, const QString& valor, int largura, const char* campo,
                       const QString& prefixo) {
    const TgbBanco& banco = titulo.Cedente.ContaBancaria.Banco;
    QString nome;
    try {
        nome = banco.Nome();
    } catch (const ErroBoleto&) {
        // a bank without a class is named by its code alone
    }
    return digitos_boleto(titulo, valor, largura, campo, cob_codigo(banco.Codigo()), nome, prefixo);
}

// The bank comes from the caller, not from the titles, which the read itself brings in. A false
// answer from the bank's class is passed on as it is.
bool TgbCobranca::LerRetorno(const QString& codigo_banco, const QStringList& linhas) {
    const bool lido = cob_chama_banco(codigo_banco, QStringLiteral("LerRetorno"),
                                      {kCobMensagensArquivo.classe,
                                       u"A leitura de arquivo retorno para o banco %1 não está disponível"},
                                      [&](TgbClasseBanco& b) { return b.LerRetorno(*this, linhas); });
    // A file of no title (a header and a trailer only) is no return of payments: "read, 0
    // titles" would tell the clerk the bank paid nothing.
    if (lido && Titulos.Count() == 0)
        throw ErroBoleto(QStringLiteral("O arquivo de retorno do banco %1 não traz nenhum título (nenhum registro "
                                        "de detalhe): nenhum título foi lido")
                             .arg(cob_codigo(codigo_banco)));
    return lido;
}

// Returns one string per line, without the line end, in which a character's index is its byte's
// index in the record. Blank lines are kept as empty strings; a file that cannot be accepted
// raises ErroBoleto.
QStringList linhas_arquivo_banco(const QString& caminho) {
    // A bank's file is text of fixed-width lines, read a block at a time: what is held is the
    // lines, never the file twice over. Its size is checked before a byte is read; a line that
    // cannot be a record (longer than any layout) or a control character inside a field (a NUL,
    // a binary chosen by mistake) refuses it where it is found, the rest unread; and a file past
    // the size a small one may have must begin with a record of 240 or 400 positions.
    const auto recusa = [&caminho](const ArquivoLido& motivo) {
        throw ErroBoleto(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, motivo.motivo()));
    };
    const auto recusa_texto = [&caminho](const QString& motivo) {
        throw ErroBoleto(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, motivo));
    };
    ArquivoLido falha;
    falha.limite = kTamanhoMaximoArquivoBanco;
    const QFileInfo info(caminho);
    if (!info.exists()) {
        falha.falha = ArquivoLido::Falha::Ausente;
        recusa(falha);
    }
    QFile f(caminho);
    // isFile is tested first, so a folder is not opened. The next line tells the cases apart: a
    // folder or a sequential device is not a file, while a file that would not open is unreadable.
    if (!info.isFile() || !f.open(QIODevice::ReadOnly) || f.isSequential()) {
        falha.falha = f.isOpen() || !info.isFile() ? ArquivoLido::Falha::NaoArquivo : ArquivoLido::Falha::Ilegivel;
        recusa(falha);
    }
    const qint64 tamanho = f.size();
    if (tamanho > kTamanhoMaximoArquivoBanco) {
        falha.falha = ArquivoLido::Falha::GrandeDemais;
        falha.tamanho = tamanho;
        recusa(falha);
    }
    const bool grande = tamanho > kTamanhoArquivoBancoPequeno;
    QStringList linhas;
    // 242 is 240 positions and a two-byte line end, the shorter record, so the estimate is enough
    // for either layout.
    linhas.reserve(static_cast<qsizetype>(tamanho / 242) + 1);
    QByteArray pendente;  // the line begun and not yet ended
    qint64 lidos = 0;
    const auto fecha_linha = [&](QByteArrayView l, bool ultima) {
        // The mark is removed only from a last line without a line feed; elsewhere it is refused
        // as a control character. A line that was nothing but the mark adds no record.
        if (ultima && l.endsWith('\x1A')) {
            l.chop(1);  // the end-of-file mark old DOS programs write
            if (l.isEmpty()) {
                return;
            }
        }
        if (l.endsWith('\r')) {
            l.chop(1);
        }
        const int numero = static_cast<int>(linhas.size()) + 1;
        QString texto;
        const qsizetype controle = cob_texto_1252(l, texto, true);
        if (controle >= 0) {
            falha.falha = ArquivoLido::Falha::Controle;
            falha.linha = numero;
            falha.coluna = static_cast<int>(controle + 1);
            falha.caractere = static_cast<unsigned char>(l[controle]);
            recusa(falha);
        }
        if (grande && numero == 1 && l.size() != 240 && l.size() != 400) {
            recusa_texto(QStringLiteral("arquivo de %1 cuja primeira linha tem %2 posições: um arquivo do banco tem "
                                        "registros de 240 ou de 400 posições")
                             .arg(texto_tamanho(tamanho))
                             .arg(l.size()));
        }
        linhas.append(std::move(texto));
    };
    while (true) {
        const QByteArray bloco = f.read(1024 * 1024);
        if (f.error() != QFileDevice::NoError) {
            falha.falha = ArquivoLido::Falha::Ilegivel;
            recusa(falha);
        }
        if (bloco.isEmpty()) {
            break;
        }
        lidos += bloco.size();
        if (lidos > kTamanhoMaximoArquivoBanco) {  // a file that grew while read
            falha.falha = ArquivoLido::Falha::GrandeDemais;
            falha.tamanho = f.size();
            recusa(falha);
        }
        qsizetype ini = 0;
        while (true) {
            const qsizetype fim = bloco.indexOf('\n', ini);
            if (fim < 0) {
                pendente += QByteArrayView(bloco).sliced(ini);
                break;
            }
            // A line that lies whole in the block is decoded in place; one that crosses into the
            // next is joined in pendente first. A carriage return that closes one block waits
            // there for the line feed that opens the next.
            if (pendente.isEmpty()) {
                fecha_linha(QByteArrayView(bloco).sliced(ini, fim - ini), false);
            } else {
                pendente += QByteArrayView(bloco).sliced(ini, fim - ini);
                fecha_linha(pendente, false);
                pendente.clear();
            }
            ini = fim + 1;
        }
        // One more than the limit leaves room for the carriage return, which fecha_linha has yet
        // to remove.
        if (pendente.size() > kPosicoesMaximasLinhaBanco + 1) {
            recusa_texto(QStringLiteral("a linha %1 tem mais de %2 posições: não é um arquivo do banco")
                             .arg(linhas.size() + 1)
                             .arg(kPosicoesMaximasLinhaBanco));
        }
    }
    // Something is left when the file does not end in a line feed; after a final line feed nothing
    // is, and no empty line is added.
    if (!pendente.isEmpty()) {
        fecha_linha(pendente, true);
    }
    return linhas;
}

// Returns 0 for a title without protest, otherwise the days after the due date: due on day 45000
// and protest on 45005 give 5. An unset due date is 0, so a present-day protest is then far above
// 99 days and is refused too.
int dias_protesto_remessa(const TgbTitulo& titulo) {
    if (titulo.DataProtesto == 0) {
        return 0;
    }
    const int dias = DiasEntreDatas(titulo.DataProtesto, titulo.DataVencimento);
    if (titulo.DataProtesto <= titulo.DataVencimento || dias < 1 || dias > 99) {
        throw ErroBoleto(QStringLiteral("Prazo para protesto inválido: o protesto deve ser de 1 a 99 "
                                        "dias após o vencimento - Nosso número: %1")
                             .arg(titulo.NossoNumero));
    }
    return dias;
}

}  // namespace zx
