/*
 * Builds a document's XML as text while the caller writes its groups and fields in order, gathers
 * alerts on their values and, when a TXT layout is loaded, fills that layout alongside. GravaGrupo
 * opens and closes groups; it keeps the path that alerts quote, the indentation level and the ID
 * that ties fields to their layout lines. GravaCampo formats a value by its field type, checks its
 * size, then cleans and writes it. The caller closes each group itself with a "/" name.
 * ConcluiLayoutTXT comes last, because it strips the ID marks that PreencheCampoTXT searches for.
 */
#include "fiscal/xml/gerador.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

namespace {

// GravaCampo points at one of these and compares addresses to tell which message it chose, so each
// has to stay a single object.
const std::string kNenhumValor = "Nenhum valor informado";
const std::string kTamanhoMenor = "Tamanho menor que o mínimo permitido";
const std::string kTamanhoMaior = "Tamanho maior que o máximo permitido";
const std::string kConteudoInvalido = "Conteúdo inválido";

// Base letters of U+00C0..U+00FF; a blank stands for a character that is not an accented letter.
constexpr char kSemAcento[] = "AAAAAA CEEEEIIIIDNOOOOO OUUUUY  aaaaaa ceeeeiiiidnooooo ouuuuy y";

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "São", four bytes long,
// counts as 3. Size limits are in characters, not bytes.
size_t ContaCaracteres(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// Length of the UTF-8 sequence at s[i] and its code point; 0 when invalid.
int DecodificaUTF8(std::string_view s, size_t i, char32_t& cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Bytes below 0xC2 start no multibyte sequence: they are ASCII, continuation bytes or the
    // overlong leads 0xC0 and 0xC1. The length test after this keeps the loop from reading past a
    // sequence cut at the end of the text.
    int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || c >= 0xF5 || i + n > s.size())
        return 0;
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. "ç" is C3 A7: 0x03 shifted by 6, plus 0x27, gives U+00E7.
    cp = c & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Refuses overlong forms, which spell a short character with too many bytes, and the surrogate
    // range, which is not valid in UTF-8.
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// Must name the same characters as PoeEntidade. kVisivelSimples is built from it, and a character
// missing here would let a text pass as simple and be written without its entity.
constexpr bool EhEspecialXML(char c) {
    return c == '&' || c == '<' || c == '>' || c == '"' || c == '\'';
}

void PoeEntidade(std::string& r, char c) {
    switch (c) {
        case '&':
            r += "&amp;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        case '"':
            r += "&quot;";
            break;
        case '\'':
            r += "&#39;";
            break;
        default:
            r += c;
    }
}

// std::from_chars takes a minus sign but not a plus, hence the plus is removed first. On failure,
// a number too large for 64 bits included, n becomes 0 and the result is false.
bool ParaInteiro(std::string_view t, int64_t& n) {
    t = Apara(t);
    if (!t.empty() && t[0] == '+')
        t.remove_prefix(1);
    int64_t lido = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), lido);
    // Only a text that is wholly an integer counts; "12abc" is not 12.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
        n = 0;
        return false;
    }
    n = lido;
    return true;
}

void PreencheZerosEsquerda(std::string& s, int tamanho) {
    if (static_cast<int>(s.size()) < tamanho)
        s.insert(0, tamanho - s.size(), '0');
}

// The search resumes after the inserted text, so a replacement that contains the mark is not
// replaced again. The mark must not be empty: it would match at every position and the loop would
// not end.
void SubstituiTodos(std::string& s, std::string_view de, std::string_view para) {
    size_t p = 0;
    while ((p = s.find(de, p)) != std::string::npos) {
        s.replace(p, de.size(), para);
        p += para.size();
    }
}

void SubstituiPrimeiro(std::string& s, std::string_view de, std::string_view para) {
    size_t p = s.find(de);
    if (p != std::string::npos)
        s.replace(p, de.size(), para);
}

// Takes the first opening of `nome` off the path, written with its attributes or without:
// "<Reference URI=\"#x\">" is closed by "/Reference" as "<Reference>" is.
void RetiraDoCaminho(std::string& caminho, std::string_view nome) {
    if (nome.empty())
        return;
    size_t p = 0;
    while ((p = caminho.find(nome, p)) != std::string::npos) {
        // A match counts only as a whole name, after '<' and before '>' or a blank, so closing
        // "det" does not take "<detPag>". Testing p == 0 first keeps caminho[p - 1] in range.
        size_t f = p + nome.size();
        if (p == 0 || caminho[p - 1] != '<' || f >= caminho.size() ||
            (caminho[f] != '>' && caminho[f] != ' ')) {
            ++p;
            continue;
        }
        // The end of the entry is the first '>' outside an attribute value.
        char aspas = 0;
        while (f < caminho.size() && (aspas || caminho[f] != '>')) {
            if (aspas && caminho[f] == aspas)
                aspas = 0;
            else if (!aspas && (caminho[f] == '"' || caminho[f] == '\''))
                aspas = caminho[f];
            ++f;
        }
        // The span runs from the '<' at p - 1 to the '>' at f. For "<emit>" alone, p is 1 and f is
        // 5, so 5 + 2 - 1 = 6 characters go. An entry with no end is left alone.
        if (f < caminho.size())
            caminho.erase(p - 1, f + 2 - p);
        return;
    }
}

std::string Maiusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return r;
}

}  // namespace

std::string Valor::ComoTexto() const {
    switch (tipo_) {
        case Tipo::Texto:
            return std::string(texto_);
        case Tipo::Inteiro:
            return std::to_string(inteiro_);
        case Tipo::Real: {
            std::string s = FormataDouble(real_, 10);
            // The fixed decimals guarantee a point that stops the trimming, so zeros of the whole
            // part survive: "10.0000000000" becomes "10." and then "10", while "1.5000000000"
            // becomes "1.5".
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.')
                s.pop_back();
            return s;
        }
        case Tipo::Moeda: {
            // For this type the integer holds ten-thousandths, so four decimals show the amount
            // exactly: 125000 is "12.5000" and ends as "12.5".
            std::string s = Currency::DoBruto(inteiro_).Formata(4);
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.')
                s.pop_back();
            return s;
        }
        case Tipo::DataHora:
            return FormataDataHoraXML(TDateTime(real_));
        case Tipo::Logico:
            return inteiro_ ? "True" : "False";
    }
    return {};
}

// Only escapes: blanks, breaks and control characters pass through. Text that is already escaped
// would be escaped again, "&amp;" becoming "&amp;amp;".
std::string EscapaXML(std::string_view t) {
    std::string r;
    r.reserve(t.size() + 8);
    for (char c : t)
        PoeEntidade(r, c);
    return r;
}

namespace {

// Printable ASCII but the blank and what XML escapes: looked up per byte.
constexpr std::array<bool, 256> kVisivelSimples = [] {
    // Entries not set stay false, so bytes from 127 up, and with them any accented UTF-8 text,
    // fail the quick test and take the full cleaning.
    std::array<bool, 256> t{};
    for (int c = 33; c <= 126; ++c)
        t[c] = !EhEspecialXML(static_cast<char>(c));
    return t;
}();

}  // namespace

// True means that cleaning would change nothing: no entity, no blank at either end and no two
// blanks together. "A B" passes; "A  B", "A&B" and "" do not. GravaCampo also relies on such a
// text being ASCII, with one byte per character.
bool TextoXMLSimples(std::string_view Texto) {
    if (Texto.empty() || Texto.front() == ' ' || Texto.back() == ' ')
        return false;
    const size_t n = Texto.size();
    for (size_t i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(Texto[i]);
        // A blank is never the last character here, so the next one exists.
        if (!kVisivelSimples[c] && (c != ' ' || Texto[i + 1] == ' '))
            return false;
    }
    return true;
}

std::string LimpaTextoXML(bool RetirarEspacos, std::string_view Texto, bool RetirarAcentos,
                          bool TrocarQuebras, std::string_view Separador) {
    if (TextoXMLSimples(Texto))
        return std::string(Texto);

    bool temVisivel = false;
    for (unsigned char c : Texto)
        if (c > ' ')
            temVisivel = true;
    // Without this exit a text made only of line breaks would come out as separators, "\r\n" as
    // ";", and no longer be empty.
    if (!temVisivel)
        return {};

    std::string r;
    r.reserve(Texto.size() + 16);
    // Looks at what is already written, not at the source, so a control character or an unknown
    // letter turned into a blank also merges with the blank before it. A leading blank may be put;
    // the final trim removes it.
    auto poeBranco = [&] {
        if (!(RetirarEspacos && !r.empty() && r.back() == ' '))
            r += ' ';
    };
    for (size_t i = 0; i < Texto.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(Texto[i]);
        if (c == '\r' || c == '\n') {
            if (!TrocarQuebras) {
                r += static_cast<char>(c);
            } else {
                // A CR and LF pair counts as one break: "a\r\nb" with separator ";" gives "a;b",
                // not "a;;b".
                if (c == '\r' && i + 1 < Texto.size() && Texto[i + 1] == '\n')
                    ++i;
                if (Separador == "\n")
                    r += '\n';
                else
                    r += Separador;
            }
        } else if (c == ' ') {
            poeBranco();
        } else if (c < 0x80) {
            // Control characters are not valid XML text (tab excepted); they become blanks.
            if (c < 32 || c == 127) {
                if (c == '\t' && !RetirarAcentos)
                    r += '\t';
                else
                    poeBranco();
            } else {
                PoeEntidade(r, static_cast<char>(c));
            }
        } else {
            char32_t cp = 0;
            int n = DecodificaUTF8(Texto, i, cp);
            if (n == 0) {
                poeBranco();  // a byte that is not UTF-8 cannot reach the XML
                continue;
            }
            if (!RetirarAcentos) {
                r.append(Texto.substr(i, n));
            } else {
                // The table is indexed from U+00C0: "ç" is U+00E7, position 39, which holds 'c'.
                // Characters outside the table, such as "€", become blanks.
                char b = (cp >= 0xC0 && cp <= 0xFF) ? kSemAcento[cp - 0xC0] : ' ';
                if (b == ' ')
                    poeBranco();
                else
                    r += b;
            }
            // The loop's own increment steps over the last byte of the sequence.
            i += n - 1;
        }
    }
    return std::string(Apara(r));
}

// An entry matches as a prefix of the tag, byte for byte, so "det" matches "det nItem=\"1\"" and
// also "detPag". Empty entries between bars match nothing. A closing tag begins with '/', so only
// an entry written with the slash can match it.
bool TagNaLista(std::string_view TAG, std::string_view Lista) {
    const char* p = Lista.data();
    const char* const fim = p + Lista.size();
    while (p < fim) {
        const void* barra = std::memchr(p, '|', static_cast<size_t>(fim - p));
        const char* f = barra ? static_cast<const char*>(barra) : fim;
        const auto n = static_cast<size_t>(f - p);
        if (n > 0 && n <= TAG.size() && TAG[0] == p[0] && std::memcmp(TAG.data(), p, n) == 0)
            return true;
        p = f + 1;
    }
    return false;
}

bool TGerador::ForaDoCaminho(std::string_view TAG) {
    // Every group of a document asks: the entries' first letters rule out most at once, and
    // are read again only when the list changes.
    if (TagsForaDoCaminho != foraDoCaminhoLido_) {
        foraDoCaminhoLido_ = TagsForaDoCaminho;
        iniciaisForaDoCaminho_.reset();
        for (size_t i = 0; i + 1 < TagsForaDoCaminho.size(); ++i)
            if (TagsForaDoCaminho[i] == '|' && TagsForaDoCaminho[i + 1] != '|')
                iniciaisForaDoCaminho_.set(static_cast<unsigned char>(TagsForaDoCaminho[i + 1]));
        if (!TagsForaDoCaminho.empty() && TagsForaDoCaminho[0] != '|')
            iniciaisForaDoCaminho_.set(static_cast<unsigned char>(TagsForaDoCaminho[0]));
    }
    // The letter set can only say no: a clear bit proves that no entry starts that way, while a
    // set bit still needs the full search.
    return !TAG.empty() && iniciaisForaDoCaminho_.test(static_cast<unsigned char>(TAG[0])) &&
           TagNaLista(TAG, TagsForaDoCaminho);
}

namespace {

// "<TAG>" appended with one growth of the text.
void AcrescentaMarcado(std::string& x, std::string_view TAG) {
    const size_t inicio = x.size();
    x.resize(inicio + TAG.size() + 2);
    // Taken after the resize, which may move the buffer. For the same reason TAG must not be a
    // view into x itself.
    char* p = x.data() + inicio;
    *p = '<';
    std::memcpy(p + 1, TAG.data(), TAG.size());
    p[TAG.size() + 1] = '>';
}

}  // namespace

// A level that has gone negative gives no blanks; cast directly to size_t it would ask for an
// enormous string.
void TGerador::Identa() {
    ArquivoFormatoXML.append(
        static_cast<size_t>(std::max(0, Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao)), ' ');
}

// The ID is set before anything else because PreencheCampoTXT finds the group's layout lines by
// it. It stays in force for the fields that follow, until the next call changes it.
void TGerador::GravaGrupo(std::string_view TAG, std::string_view ID, bool AjustaNivel) {
    DefineIDNivel(ID);
    if (!LayoutArquivoTXT.empty()) {
        // An attribute written inside the tag is also a layout field: det nItem="1" fills nItem
        // with 1. Only the first attribute is read, with at most one blank between '=' and the
        // quote.
        size_t igual = TAG.find('=');
        if (igual != std::string_view::npos) {
            size_t aspas = TAG.find('"', igual);
            if (aspas == igual + 1 || (aspas == igual + 2 && TAG[igual + 1] == ' ')) {
                size_t fim = TAG.find('"', aspas + 1);
                size_t branco = TAG.find(' ');
                if (fim != std::string_view::npos && branco < igual)
                    PreencheCampoTXT(Apara(TAG.substr(branco + 1, igual - branco - 1)),
                                     TAG.substr(aspas + 1, fim - aspas - 1));
            }
        }
    }
    bool fechamento = !TAG.empty() && TAG[0] == '/';
    // A self-closed element or a declaration opens nothing, so nothing will take it off the path.
    bool abreGrupo =
        !fechamento && !TAG.empty() && TAG.back() != '/' && TAG[0] != '?' && TAG[0] != '!';
    if ((abreGrupo || fechamento) && !ForaDoCaminho(TAG)) {
        if (abreGrupo) {
            AcrescentaMarcado(CaminhoDeTags, TAG);
        } else if (TAG.substr(1, 3) == "det") {
            // Cuts the path from the first "<det" to its end, so entries left inside the item go
            // with it: "<infNFe><det nItem=\"1\"><prod>" goes back to "<infNFe>".
            size_t p = CaminhoDeTags.find("<det");
            CaminhoDeTags.erase(p == std::string::npos ? 0 : p);
        } else {
            RetiraDoCaminho(CaminhoDeTags, Apara(TAG.substr(1)));
        }
    }
    // A closing tag steps back before it is indented and an opening one steps forward after it is
    // written, so both stand in the same column. Tags listed in TagsNivelAnterior step back one
    // level whatever AjustaNivel says.
    if (AjustaNivel && fechamento)
        --Opcoes.NivelIdentacao;
    if (!TagsNivelAnterior.empty() && TagNaLista(TAG, TagsNivelAnterior))
        --Opcoes.NivelIdentacao;
    if (Opcoes.IdentarXML)
        Identa();
    AcrescentaMarcado(ArquivoFormatoXML, TAG);
    if (Opcoes.IdentarXML)
        ArquivoFormatoXML += "\r\n";
    if (AjustaNivel && !fechamento)
        ++Opcoes.NivelIdentacao;
}

namespace {

// "<TAG Atributo>conteudo</TAG>" with one growth of the text: a document's fields are many and
// short.
void GravaElemento(std::string& x, std::string_view TAG, std::string_view Atributo,
                   std::string_view conteudo) {
    // The size must equal what is copied below to the byte. The 5 covers "<", ">", "</" and ">";
    // an attribute adds its blank. CNPJ with 14 digits takes 8 + 5 + 14 = 27. The content is
    // copied as it is, so it has to arrive escaped.
    const size_t inicio = x.size();
    x.resize(inicio + 2 * TAG.size() + 5 + (Atributo.empty() ? 0 : Atributo.size() + 1) +
             conteudo.size());
    char* p = x.data() + inicio;
    auto poe = [&p](std::string_view s) {
        std::memcpy(p, s.data(), s.size());
        p += s.size();
    };
    *p++ = '<';
    poe(TAG);
    if (!Atributo.empty()) {
        *p++ = ' ';
        poe(Atributo);
    }
    *p++ = '>';
    poe(conteudo);
    *p++ = '<';
    *p++ = '/';
    poe(TAG);
    *p++ = '>';
}

}  // namespace

// With Ocorrencias 0 the field is optional and left out when empty; with 1 it is required and
// written even then, as an empty element. Each type below sets the text and decides what empty
// means for it; checks and writing are shared after that.
void TGerador::GravaCampo(TdfeFormatoCampo Tipo, std::string_view ID, std::string_view TAG, int Min,
                          int Max, int Ocorrencias, const Valor& valor, std::string_view Descricao,
                          bool LimparTexto, std::string_view Atributo) {
    // An optional text left empty writes nothing and warns of nothing: most of a document's
    // optional fields.
    if (Ocorrencias == 0 && valor.tipo() == Valor::Tipo::Texto && LayoutArquivoTXT.empty() &&
        (Tipo == fcTexto ? Apara(valor.texto()).empty()
                         : Tipo == fcTextoOriginal && valor.texto().empty()))
        return;
    // So does an optional amount or integer at zero, whose written form ("0", "0.00") fits the
    // field's size: it could give no alert.
    if (Ocorrencias == 0 && LayoutArquivoTXT.empty() && valor.inteiro() == 0 && Min <= Max) {
        // Types other than the decimals get 0 here, and the casas > 0 test below then sends them
        // through the full path.
        const int casas = Tipo == fcDecimal2    ? 2
                          : Tipo == fcDecimal3  ? 3
                          : Tipo == fcDecimal4  ? 4
                          : Tipo == fcDecimal6  ? 6
                          : Tipo == fcDecimal10 ? 10
                                                : 0;
        // "0.00" has 2 + 2 = 4 characters, and Max leaves the point out of its count, so it fits
        // from Max 3 up. With decimals suppressed the written form differs, so that case is left
        // to the full path.
        if (valor.tipo() == Valor::Tipo::Inteiro ? Tipo == fcInteiro && Max >= 1
                                                 : valor.tipo() == Valor::Tipo::Moeda &&
                                                       casas > 0 && !Opcoes.SuprimirDecimais &&
                                                       2 + casas <= Max + 1)
            return;
    }
    ID = Apara(ID);
    TAG = Apara(TAG);
    Atributo = Apara(Atributo);

    std::string conteudo;
    // A text value is written from where it is, unless cleaning changes it.
    std::string_view direto;
    // Needed beside the view because an empty direct text must not be mistaken for one held in
    // conteudo.
    bool usaDireto = false;
    bool vazio = false;
    auto comoTexto = [&]() -> std::string {
        return valor.tipo() == Valor::Tipo::Texto ? std::string(valor.texto()) : valor.ComoTexto();
    };
    auto comoData = [&]() { return TDateTime(valor.real()); };

    switch (Tipo) {
        case fcTexto:
            if (valor.tipo() == Valor::Tipo::Texto) {
                direto = Apara(valor.texto());
                usaDireto = true;
                vazio = direto.empty();
            } else {
                conteudo = Apara(comoTexto());
                vazio = conteudo.empty();
            }
            break;
        case fcTextoOriginal:
            conteudo = comoTexto();
            vazio = conteudo.empty();
            break;
        case fcTextoNumerico:
            conteudo = Apara(comoTexto());
            // Judged before the padding: an empty text filled up to "000" still counts as empty.
            vazio = conteudo.empty();
            PreencheZerosEsquerda(conteudo, Min);
            break;
        case fcDigitos: {
            std::string bruto = comoTexto();
            conteudo = Apara(bruto);
            // Judged on the untrimmed text, so a value of blanks only is not empty here and, with
            // Min above 0, gets the too-short alert.
            vazio = bruto.empty();
            if (!ContemSoDigitos(conteudo))
                GravaAlerta(ID, TAG, Descricao, kConteudoInvalido);
            break;
        }
        case fcInteiro: {
            // Stays 0 for a text that is not wholly an integer. An amount loses its decimals
            // (2.9999 gives 2), while a real is rounded to the nearest (2.5 gives 3).
            int64_t n = 0;
            if (valor.tipo() == Valor::Tipo::Inteiro)
                n = valor.inteiro();
            else if (valor.tipo() == Valor::Tipo::Texto)
                ParaInteiro(valor.texto(), n);
            else if (valor.tipo() == Valor::Tipo::Moeda)
                n = Currency::DoBruto(valor.inteiro()).Bruto() / 10000;
            else if (valor.tipo() == Valor::Tipo::Real)
                n = std::llround(valor.real());
            // Room for any 64-bit integer, which needs at most 20 characters with its sign.
            // to_chars writes no terminator, so the length comes from r.ptr.
            char buf[24];
            auto r = std::to_chars(buf, buf + sizeof buf, n);
            conteudo.assign(buf, r.ptr);
            PreencheZerosEsquerda(conteudo, Min);
            // Zero is a real value when the field is required and is then written; only an
            // optional zero is dropped.
            vazio = n == 0 && Ocorrencias == 0;
            break;
        }
        case fcDecimal2:
        case fcDecimal3:
        case fcDecimal4:
        case fcDecimal6:
        case fcDecimal10: {
            int casas = Tipo == fcDecimal2   ? 2
                        : Tipo == fcDecimal3 ? 3
                        : Tipo == fcDecimal4 ? 4
                        : Tipo == fcDecimal6 ? 6
                                             : 10;
            bool zero = false, convertido = true, inteiro = false;
            Currency moeda;
            switch (valor.tipo()) {
                case Valor::Tipo::Moeda:
                    moeda = Currency::DoBruto(valor.inteiro());
                    zero = valor.inteiro() == 0;
                    // The raw amount is in ten-thousandths: 12.00 is 120000, remainder 0 and
                    // whole; 12.50 is 125000, remainder 5000 and not.
                    inteiro = valor.inteiro() % 10000 == 0;
                    conteudo = moeda.Formata(casas, Opcoes.DecimalChar);
                    break;
                case Valor::Tipo::Real:
                    zero = valor.real() == 0;
                    inteiro = valor.real() == std::trunc(valor.real());
                    conteudo = FormataDouble(valor.real(), casas, Opcoes.DecimalChar);
                    break;
                case Valor::Tipo::Inteiro:
                    zero = valor.inteiro() == 0;
                    inteiro = true;
                    conteudo = FormataDouble(static_cast<double>(valor.inteiro()), casas,
                                             Opcoes.DecimalChar);
                    break;
                default:
                    convertido = Currency::DoTexto(comoTexto(), moeda);
                    zero = moeda.Bruto() == 0;
                    inteiro = moeda.Bruto() % 10000 == 0;
                    conteudo = moeda.Formata(casas, Opcoes.DecimalChar);
            }
            // A text that is no number counts as zero: an optional field is dropped and a required
            // one is written as zero.
            if (!convertido) {
                conteudo = "0.00";
                zero = true;
            } else if (Opcoes.SuprimirDecimais && inteiro) {
                // Cuts from the decimal character on, "12.00" to "12". Every type handled here has
                // at least two decimals, so the character is there to be found; erase would throw
                // on npos.
                conteudo.erase(conteudo.find(Opcoes.DecimalChar));
            }
            vazio = zero && Ocorrencias == 0;
            // Min and Max count digits only, so the decimal character gets one place more: with
            // Max 15, "1234567890123.00" has 16 characters and passes.
            if (!Opcoes.SuprimirDecimais) {
                ++Min;
                ++Max;
            }
            PreencheZerosEsquerda(conteudo, Min);
            break;
        }
        case fcData:
        case fcDataCompacta:
        case fcDataDMA: {
            TDateTime d = comoData();
            // Day zero stands for no date, whatever time of day goes with it.
            vazio = std::floor(d.valor) == 0;
            std::string iso = FormataDataXML(d);
            if (Tipo == fcData)
                conteudo = iso;
            else if (Tipo == fcDataCompacta)
                conteudo = iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2);
            else
                conteudo = iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
            break;
        }
        case fcDataHora: {
            TDateTime d = comoData();
            vazio = std::floor(d.valor) == 0;
            conteudo = FormataDataHoraXML(d);
            break;
        }
        case fcHora:
        case fcHoraCompacta: {
            PartesDataHora p = DecodificaDataHora(comoData());
            // Midnight is the zero of this type, so 00:00:00 counts as empty.
            vazio = p.hora == 0 && p.minuto == 0 && p.segundo == 0;
            std::string h = FormataDataHoraXML(comoData()).substr(11);
            conteudo = Tipo == fcHora ? h : h.substr(0, 2) + h.substr(3, 2) + h.substr(6, 2);
            break;
        }
        case fcDataHoraCompacta: {
            // No writer uses it; written as YYYYMMDDHHMMSS to mirror the reader.
            std::string s = FormataDataHoraXML(comoData());
            for (char c : s)
                if (c >= '0' && c <= '9')
                    conteudo += c;
            break;
        }
        // Empty is never set here, so a false is written even in an optional field.
        case fcLogico:
            conteudo = (valor.tipo() == Valor::Tipo::Texto
                            ? (Apara(valor.texto()) == "True" || Apara(valor.texto()) == "true" ||
                               Apara(valor.texto()) == "1")
                            : valor.inteiro() != 0)
                           ? "true"
                           : "false";
            break;
    }

    // A view of either the caller's text or conteudo: changing conteudo from here on means
    // pointing it again, as the cleaning step below does.
    std::string_view escrito = usaDireto ? direto : std::string_view(conteudo);
    // A simple text is ASCII: its size is its length, and it is written as it is.
    const bool simples = TextoXMLSimples(escrito);
    // Occurrence and size checks; a later rule overrides an earlier one.
    const std::string* mensagem = nullptr;
    // Measured before cleaning and escaping: "A&B" counts as 3 although it is written "A&amp;B".
    size_t tamanho = simples ? escrito.size() : ContaCaracteres(escrito);
    if (Ocorrencias == 1 && vazio && Min > 0)
        mensagem = &kNenhumValor;
    else if (static_cast<int>(tamanho) < Min && !vazio)
        mensagem = &kTamanhoMenor;
    if (static_cast<int>(tamanho) > Max)
        mensagem = &kTamanhoMaior;
    // The offending text is quoted in brackets only when there is one to show.
    if (mensagem) {
        if (mensagem != &kNenhumValor && !vazio)
            GravaAlerta(ID, TAG, Descricao, *mensagem + " [" + std::string(escrito) + "]");
        else
            GravaAlerta(ID, TAG, Descricao, *mensagem);
    }

    // Validation ends here: the alerts are kept and neither the XML nor the TXT is touched.
    if (Opcoes.SomenteValidar)
        return;
    // An empty field is passed on too, since that clears its placeholder in the layout line. This
    // is why the early exits at the top apply only when no layout is loaded.
    if (!LayoutArquivoTXT.empty())
        PreencheCampoTXT(TAG, vazio ? std::string_view{} : escrito);

    std::string& x = ArquivoFormatoXML;
    if (Ocorrencias == 1 && vazio) {
        if (Opcoes.IdentarXML)
            Identa();
        x += '<';
        x += TAG;
        if (!Atributo.empty()) {
            x += ' ';
            x += Atributo;
        }
        if (Opcoes.TagVaziaNoFormatoResumido) {
            x += "/>";
        } else {
            x += "></";
            x += TAG;
            x += '>';
        }
        if (Opcoes.IdentarXML)
            x += "\r\n";
    } else if (!vazio) {
        if (Opcoes.IdentarXML)
            Identa();
        // With LimparTexto off the text goes out as given, so markup characters in it must already
        // be escaped by the caller. When cleaned, its line breaks become ";".
        if (LimparTexto && !simples) {
            conteudo =
                LimpaTextoXML(Opcoes.RetirarEspacos, escrito, Opcoes.RetirarAcentos, true, ";");
            escrito = conteudo;
        }
        GravaElemento(x, TAG, Atributo, escrito);
        if (Opcoes.IdentarXML)
            x += "\r\n";
    }
}

// The digit count picks the element: 1 to 11 digits are a CPF, anything else, no digits included,
// a CNPJ. Filling with zeros does not change the choice: "123" becomes CPF "00000000123".
void TGerador::GravaCampoCNPJCPF(std::string_view IDCNPJ, std::string_view IDCPF,
                                 std::string_view Valor, bool Obrigatorio, bool PreencherZeros) {
    std::string numero = SoDigitos(Apara(Valor));
    size_t L = numero.size();
    if (L >= 1 && L <= 11) {
        if (PreencherZeros && L != 11)
            numero.insert(0, 11 - L, '0');
        GravaCampo(fcTexto, IDCPF, "CPF", 0, 11, Obrigatorio ? 1 : 0, numero, "");
        if (!ValidaNumeroCPF(numero))
            GravaAlerta(IDCPF, "CPF", "CPF", kConteudoInvalido);
    } else {
        // An optional number left empty is not filled, or it would turn into 14 zeros and be
        // written.
        if (PreencherZeros && (Obrigatorio || L > 0) && L != 14) {
            if (L < 14)
                numero.insert(0, 14 - L, '0');
            else
                numero.resize(14);
        }
        GravaCampo(fcTexto, IDCNPJ, "CNPJ", 0, 14, Obrigatorio ? 1 : 0, numero, "");
        if (!numero.empty() && !ValidaNumeroCNPJ(numero))
            GravaAlerta(IDCNPJ, "CNPJ", "CNPJ", kConteudoInvalido);
    }
    // Can only alert with PreencherZeros off, for filling leaves 0, 11 or 14 digits. Such a number
    // may get this alert on top of the one from its own check.
    L = numero.size();
    if (L != 0 && L != 11 && L != 14)
        GravaAlerta(std::string(IDCNPJ) + "-" + std::string(IDCPF), "CNPJ-CPF", "CNPJ/CPF",
                    kConteudoInvalido);
}

void TGerador::GravaCampoCNPJ(std::string_view ID, std::string_view Valor, int CodigoPais,
                              bool Obrigatorio) {
    if (CodigoPais == 1058) {
        std::string numero = SoDigitos(Apara(Valor));
        GravaCampo(fcDigitos, ID, "CNPJ", 14, 14, Obrigatorio ? 1 : 0, numero, "CNPJ(MF)");
        if (!ValidaNumeroCNPJ(numero))
            GravaAlerta(ID, "CNPJ", "CNPJ(MF)", kConteudoInvalido);
    } else {
        // Other country codes get an empty element. It is written because the field is passed as
        // required, and raises no alert because Min is 0.
        GravaCampo(fcTexto, ID, "CNPJ", 0, 0, 1, "", "");
    }
}

// The path quoted is the one at the time of the call, so an alert has to be raised while its group
// is still open. A blank message adds nothing.
void TGerador::GravaAlerta(std::string_view ID, std::string_view TAG, std::string_view Descricao,
                           std::string_view Alerta) {
    if (Apara(Alerta).empty())
        return;
    std::string s = Opcoes.FormatoAlerta;
    SubstituiTodos(s, "%TAGNIVEL%", CaminhoDeTags);
    SubstituiTodos(s, "%TAG%", TAG);
    SubstituiTodos(s, "%ID%", ID);
    SubstituiTodos(s, "%MSG%", Alerta);
    SubstituiTodos(s, "%DESCRICAO%", Apara(Descricao));
    ListaDeAlertas.push_back(std::move(s));
}

void TGerador::DefineIDNivel(std::string_view ID) {
    // Every group sets it: upper-cased while copied, in the room the last one left.
    IDNivel.resize(ID.size());
    for (size_t i = 0; i < ID.size(); ++i) {
        char c = ID[i];
        IDNivel[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    if (LayoutArquivoTXT.empty())
        return;
    if (ID.empty())
        return;
    std::string marca = "<" + IDNivel + ">";
    // Every layout line bearing the ID is copied anew at each call, so a repeated group gets its
    // own set of lines to fill.
    for (const std::string& linha : LayoutArquivoTXT) {
        if (Maiusculas(linha).find(marca) != std::string::npos) {
            ArquivoFormatoTXT += linha;
            ArquivoFormatoTXT += '\r';
        }
    }
}

namespace {

// CR, LF and the pair each end a line. An empty last line is not kept, so splitting and joining
// drops the final terminator: "a\r\nb\r" comes back as "a\r\nb".
std::vector<std::string> DivideLinhas(const std::string& texto) {
    std::vector<std::string> linhas;
    std::string atual;
    for (size_t i = 0; i < texto.size(); ++i) {
        char c = texto[i];
        if (c == '\r' || c == '\n') {
            linhas.push_back(std::move(atual));
            atual.clear();
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n')
                ++i;
        } else {
            atual += c;
        }
    }
    if (!atual.empty())
        linhas.push_back(std::move(atual));
    return linhas;
}

std::string JuntaLinhas(const std::vector<std::string>& linhas) {
    std::string r;
    for (size_t i = 0; i < linhas.size(); ++i) {
        if (i)
            r += "\r\n";
        r += linhas[i];
    }
    return r;
}

constexpr std::string_view kTrema = "\xC2\xA8";  // the placeholder end mark "¨"

}  // namespace

// Replaces the placeholder, "|" + name + end mark, with "|" and the value in the current group's
// lines. A filled line no longer has the placeholder, so the value of a repeated group goes to its
// new line and leaves the earlier ones alone.
void TGerador::PreencheCampoTXT(std::string_view TAG, std::string_view Valor) {
    if (LayoutArquivoTXT.empty())
        return;
    std::string tag = Maiusculas(Apara(TAG));
    std::string marcaID = "<" + IDNivel + ">";
    std::string marca = "|" + tag + std::string(kTrema);
    std::vector<std::string> linhas = DivideLinhas(ArquivoFormatoTXT);
    for (std::string& linha : linhas) {
        if (linha.find(marcaID) != std::string::npos &&
            Maiusculas(linha).find(marca) != std::string::npos)
            SubstituiPrimeiro(linha, marca, "|" + std::string(Valor));
    }
    // Each line keeps its terminator, so the next group's lines start on a line of their own.
    ArquivoFormatoTXT = JuntaLinhas(linhas);
    if (!linhas.empty())
        ArquivoFormatoTXT += "\r\n";
}

void TGerador::ConcluiLayoutTXT(std::string_view ID) {
    if (LayoutArquivoTXT.empty())
        return;
    std::vector<std::string> linhas = DivideLinhas(ArquivoFormatoTXT);
    std::vector<std::string> restantes;
    for (std::string& linha : linhas) {
        // A line that still equals its layout line and holds an end mark had no field filled: its
        // group was opened but gave nothing, so the line is dropped.
        bool intocada = false;
        if (linha.find(kTrema) != std::string::npos)
            for (const std::string& l : LayoutArquivoTXT)
                if (l == linha)
                    intocada = true;
        if (!intocada)
            restantes.push_back(std::move(linha));
    }
    // Gathers the placeholders of the whole layout, so those left in partly filled lines can be
    // reduced to a bare "|". The columns after them keep their position.
    std::vector<std::string> marcas;
    for (const std::string& l : LayoutArquivoTXT) {
        size_t p = 0;
        while ((p = l.find('|', p)) != std::string::npos) {
            size_t f = l.find(kTrema, p);
            if (f == std::string::npos)
                break;
            marcas.push_back(l.substr(p, f + kTrema.size() - p));
            p = f + kTrema.size();
        }
    }
    for (std::string& linha : restantes) {
        size_t p = linha.find("^ID^");
        if (p != std::string::npos && p != 0)
            linha.replace(p, 4, ID);
        for (const std::string& m : marcas)
            SubstituiPrimeiro(linha, m, "|");
        // Removes the ID mark at the head of the line. From then on PreencheCampoTXT can no longer
        // find the line.
        size_t gt = linha.find('>');
        if (gt != std::string::npos) {
            linha = std::string(Apara(std::string_view(linha).substr(gt + 1)));
            size_t barra = linha.find('|');
            std::string registro =
                linha.substr(0, barra == std::string::npos ? linha.size() : barra);
            // A record name longer than two characters that ends in a capital letter gets that
            // letter in lower case: "C02A|" becomes "C02a|". The change is made in the line
            // itself, where the name holds the same positions as in the copy.
            if (registro.size() > 2 && registro != "NOTA FISCAL" &&
                !(registro.back() >= '0' && registro.back() <= '9')) {
                char& ultimo = linha[registro.size() - 1];
                if (ultimo >= 'A' && ultimo <= 'Z')
                    ultimo = static_cast<char>(ultimo + 32);
            }
        }
    }
    ArquivoFormatoTXT = JuntaLinhas(restantes);
}

}  // namespace zx::fiscal
