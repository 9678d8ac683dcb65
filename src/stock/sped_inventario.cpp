/*
 * Produces the SPED Fiscal text file that carries one stored inventory. le_dados reads the
 * database without judging it, verifica lists what is missing, monta_arquivo builds the bytes and
 * grava_arquivo saves them. The checks should come before the building, because the builder throws
 * on an empty required field instead of explaining it to the user. A table of registers drives the
 * writing: Escritor checks each line against it, drops fields newer than the file's version and
 * keeps the counts that the closing registers need. Lines whose quantity shows as zero are left
 * out by the checks and by the file alike.
 */
#include "stock/sped_inventario.h"

#include "common/cnpj_cpf.h"
#include "common/formatacao.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace zx::sped_inventario {

namespace {

constexpr Tipo N = Tipo::Numerico;
constexpr Tipo C = Tipo::Caractere;

// name, type, size, decimals, required, exact size, first version
const std::vector<Registro>& registros() {
    // Built on first use and kept until the program ends, so pointers into it stay valid. The
    // order of the fields is their order in the line and must match the values passed by the
    // bloco_ functions. Escritor uses only the number of fields, the required flag and the first
    // version; sizes and decimals are not enforced there, so the callers cut and format.
    static const std::vector<Registro> r = {
        {"0000",
         {{"COD_VER", N, 3, 0, true, true},
          {"COD_FIN", N, 1, 0, true, true},
          {"DT_INI", N, 8, 0, true, true},
          {"DT_FIN", N, 8, 0, true, true},
          {"NOME", C, 100, 0, true, false},
          {"CNPJ", N, 14, 0, false, true},
          {"CPF", N, 11, 0, false, true},
          {"UF", C, 2, 0, true, true},
          {"IE", C, 14, 0, true, false},
          {"COD_MUN", N, 7, 0, true, true},
          {"IM", C, 0, 0, false, false},
          {"SUFRAMA", C, 9, 0, false, true},
          {"IND_PERFIL", C, 1, 0, true, true},
          {"IND_ATIV", N, 1, 0, true, true}}},
        {"0001", {{"IND_MOV", N, 1, 0, true, true}}},
        {"0005",
         {{"FANTASIA", C, 60, 0, true, false},
          {"CEP", N, 8, 0, true, true},
          {"END", C, 60, 0, true, false},
          {"NUM", C, 10, 0, false, false},
          {"COMPL", C, 60, 0, false, false},
          {"BAIRRO", C, 60, 0, true, false},
          {"FONE", C, 11, 0, false, false},
          {"FAX", C, 11, 0, false, false},
          {"EMAIL", C, 0, 0, false, false}}},
        {"0100",
         {{"NOME", C, 100, 0, true, false},
          {"CPF", N, 11, 0, true, true},
          {"CRC", C, 15, 0, true, false},
          {"CNPJ", N, 14, 0, false, true},
          {"CEP", N, 8, 0, false, true},
          {"END", C, 60, 0, false, false},
          {"NUM", C, 10, 0, false, false},
          {"COMPL", C, 60, 0, false, false},
          {"BAIRRO", C, 60, 0, false, false},
          {"FONE", C, 11, 0, false, false},
          {"FAX", C, 11, 0, false, false},
          {"EMAIL", C, 0, 0, true, false},
          {"COD_MUN", N, 7, 0, true, true}}},
        {"0190", {{"UNID", C, 6, 0, true, false}, {"DESCR", C, 0, 0, true, false}}},
        {"0200",
         {{"COD_ITEM", C, 60, 0, true, false},
          {"DESCR_ITEM", C, 0, 0, true, false},
          {"COD_BARRA", C, 0, 0, false, false},
          {"COD_ANT_ITEM", C, 60, 0, false, false},
          {"UNID_INV", C, 6, 0, true, false},
          {"TIPO_ITEM", N, 2, 0, true, true},
          {"COD_NCM", C, 8, 0, false, true},
          {"EX_IPI", C, 3, 0, false, false},
          {"COD_GEN", N, 2, 0, false, true},
          {"COD_LST", C, 5, 0, false, false},
          {"ALIQ_ICMS", N, 6, 2, false, false},
          {"CEST", N, 7, 0, false, true, 11}}},
        {"0990", {{"QTD_LIN_0", N, 0, 0, true, false}}},
        {"B001", {{"IND_DAD", N, 1, 0, true, true}}},
        {"B990", {{"QTD_LIN_B", N, 0, 0, true, false}}},
        {"C001", {{"IND_MOV", N, 1, 0, true, true}}},
        {"C990", {{"QTD_LIN_C", N, 0, 0, true, false}}},
        {"D001", {{"IND_MOV", N, 1, 0, true, true}}},
        {"D990", {{"QTD_LIN_D", N, 0, 0, true, false}}},
        {"E001", {{"IND_MOV", N, 1, 0, true, true}}},
        {"E990", {{"QTD_LIN_E", N, 0, 0, true, false}}},
        {"G001", {{"IND_MOV", N, 1, 0, true, true}}},
        {"G990", {{"QTD_LIN_G", N, 0, 0, true, false}}},
        {"H001", {{"IND_MOV", N, 1, 0, true, true}}},
        {"H005",
         {{"DT_INV", N, 8, 0, true, true}, {"VL_INV", N, 0, 2, true, false}, {"MOT_INV", C, 2, 0, true, true}}},
        {"H010",
         {{"COD_ITEM", C, 60, 0, true, false},
          {"UNID", C, 6, 0, true, false},
          {"QTD", N, 0, 3, true, false},
          {"VL_UNIT", N, 0, 6, true, false},
          {"VL_ITEM", N, 0, 2, true, false},
          {"IND_PROP", C, 1, 0, true, true},
          {"COD_PART", C, 60, 0, false, false},
          {"TXT_COMPL", C, 0, 0, false, false},
          {"COD_CTA", C, 0, 0, false, false},
          {"VL_ITEM_IR", N, 0, 2, false, false}}},
        {"H020", {{"CST_ICMS", N, 3, 0, true, true}, {"BC_ICMS", N, 0, 2, true, false}, {"VL_ICMS", N, 0, 2, true, false}}},
        {"H990", {{"QTD_LIN_H", N, 0, 0, true, false}}},
        {"K001", {{"IND_MOV", N, 1, 0, true, true}}},
        {"K990", {{"QTD_LIN_K", N, 0, 0, true, false}}},
        {"1001", {{"IND_MOV", N, 1, 0, true, true}}},
        {"1990", {{"QTD_LIN_1", N, 0, 0, true, false}}},
        {"9001", {{"IND_MOV", N, 1, 0, true, true}}},
        {"9900", {{"REG_BLC", C, 4, 0, true, true}, {"QTD_REG_BLC", N, 0, 0, true, false}}},
        {"9990", {{"QTD_LIN_9", N, 0, 0, true, false}}},
        {"9999", {{"QTD_LIN", N, 0, 0, true, false}}},
    };
    return r;
}

// The layout's first version here (007) came into force in 2013; since then each year's files
// take the year's own version, one more than the year before (2019: 013, 2026: 020, 2027: 021).
const QDate kPrimeiraVersao(2013, 1, 1);
constexpr int kAnoVersaoZero = 2006;

// The blocks in file order, with the version that brought each.
struct Bloco {
    const char* letra;
    // First layout version whose files carry the block; 0 puts it in all of them.
    int desde;
};
// A 2015 file has version 9, so it carries K but not yet B. Block 9 has to stay last because it
// counts what the others wrote.
constexpr Bloco kBlocos[] = {{"0", 0}, {"B", 13}, {"C", 0}, {"D", 0}, {"E", 0}, {"G", 0},
                             {"H", 0}, {"K", 9},  {"1", 0}, {"9", 0}};

// An invalid date becomes an empty text, which Escritor refuses in a required field.
QString data_sped(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}

// The result has a decimal comma; centavos and escreve both depend on that form.
QString numero(double v, int casas) {
    return formata_numero(v, casas, false);
}

// Cents of a value as it is written with two decimals.
long long centavos(double v) {
    // Going through the written text makes sums agree with the file: 12.5 is written "12,50" and
    // counts as 1250. Adding whole cents also avoids the drift of adding doubles. The comma must
    // be the only separator, as any other character would make the conversion give 0.
    return numero(v, 2).remove(u',').toLongLong();
}

// Nearest ISO-8859-1 character for common typographic signs: dashes, quotes, primes and bullets.
// Whatever is not listed becomes a blank, so one character still gives one character.
QChar semelhante(char32_t c) {
    switch (c) {
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
        return u'-';
    case 0x2018: case 0x2019: case 0x201A: case 0x2032:
        return u'\'';
    case 0x201C: case 0x201D: case 0x201E: case 0x2033:
        return u'"';
    case 0x2022: case 0x2219:
        return u'*';
    default:
        return u' ';
    }
}

// A text as the layout takes it: "|" and control characters blanked (they would split or break
// the line), characters outside ISO-8859-1 replaced, no accents, upper case, cut and trimmed.
QString texto(const QString& valor, int tamanho = 0) {
    QString s;
    s.reserve(valor.size());
    // Walking over UCS-4 code points means that a character outside the basic plane, such as an
    // emoji, is replaced by one blank and not by two.
    for (const char32_t c : converte_maiusculas(remove_acentos(valor)).toUpper().toUcs4()) {
        if (c == u'|' || c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            s += u' ';
        } else if (c == 0x2026) {
            // One character grows to three here, so the cut to length has to come after the loop.
            s += QStringLiteral("...");
        } else if (c > 0xFF) {
            s += semelhante(c);
        } else {
            s += QChar(static_cast<char16_t>(c));
        }
    }
    // Trimmed before the cut so that leading blanks do not use up the length, and again after it
    // because the cut may end on a blank: "CAIXA GRANDE" cut to 6 is "CAIXA " and comes out as
    // "CAIXA".
    s = s.trimmed();
    if (tamanho > 0) {
        s = s.left(tamanho);
    }
    return s.trimmed();
}

// Keeps the digits and cuts them to `tamanho`, 0 meaning no limit: "12.345-678" gives "12345678".
// Nothing is padded, so a short value stays short.
QString digitos(const QString& valor, int tamanho = 0) {
    const QString d = extrai_somente_numeros(valor).trimmed();
    return tamanho > 0 ? d.left(tamanho) : d;
}

// The item's barcode when it is a real one (not the product code itself) of a GTIN length.
QString codigo_barra(const Item& i, const QString& tipo_codigo_barras) {
    // Barcodes are written only for companies set to "Simples"; with another setting the field
    // stays empty.
    if (tipo_codigo_barras != QStringLiteral("Simples")) {
        return {};
    }
    const QString b = i.codigo_barra.trimmed();
    const QString codigo = QString::number(i.produto);
    // For product 123, both "123" and "0000000000123" are just the product code again and are
    // dropped.
    if (b == codigo || b == completa_zeros_esquerda(codigo, 13)) {
        return {};
    }
    // The length is tested on the trimmed text as stored, before other characters are removed.
    if (b.size() != 8 && b.size() != 12 && b.size() != 13 && b.size() != 14) {
        return {};
    }
    return digitos(b);
}

// "0107" or "1.07" as the list writes it, "01.07".
QString lista_servico(const QString& valor) {
    // "1.07" has the digits 107, padded to 0107 and split as "01.07". No digits at all gives an
    // empty field, not "00.00".
    const QString d = digitos(valor);
    if (d.isEmpty()) {
        return {};
    }
    return completa_zeros_esquerda(d, 4).left(2) + u'.' + completa_zeros_esquerda(d, 4).mid(2, 2);
}

// A missing value stays empty while a stored 0 becomes "00", so the two remain distinct in the
// file.
QString dois_digitos(const std::optional<int>& v) {
    return v ? completa_zeros_esquerda(QString::number(*v), 2) : QString();
}

// Decides on the quantity as it would be written: 0.0004 shows as "0,000" and is skipped, 0.002 is
// kept. verifica and monta_arquivo both use this test, so the user is not asked about items that
// will not be in the file.
bool escreve(const Item& i) {
    return numero(i.quantidade, 3) != QStringLiteral("0,000");
}

// Collects the file's bytes and, with each line, the counts for the block, for the file and for
// each register. One instance serves one file, and its blocks must be written one after another,
// because the block count has no notion of which block is open.
class Escritor {
public:
    explicit Escritor(int versao) : versao_(versao) {}

    // Appends one register. `valores` needs one entry per field in the table, including fields
    // that the file's version does not have yet; those are skipped here, so callers need not know
    // the version.
    void linha(const char* nome, const std::vector<QString>& valores) {
        const Registro* r = registro(QString::fromLatin1(nome));
        // An unknown register or a wrong number of values is a programming error. All checks come
        // before the output is touched, so a throw leaves no partial line.
        if (!r || r->campos.size() != valores.size()) {
            throw std::logic_error(std::string("registro mal declarado: ") + nome);
        }
        QString l = QLatin1Char('|') + QLatin1String(nome);
        for (size_t k = 0; k < valores.size(); ++k) {
            const Campo& c = r->campos[k];
            // Skipped before the required test, so a field that the version lacks may be empty.
            if (c.desde > versao_) {
                continue;
            }
            if (c.obrigatorio && valores[k].isEmpty()) {
                throw std::logic_error(std::string("campo obrigatório vazio: ") + nome + " " + c.nome);
            }
            l += QLatin1Char('|') + valores[k];
        }
        l += QStringLiteral("|\r\n");
        // Characters outside ISO-8859-1 would be lost here; texto has already replaced them in the
        // values it prepares.
        saida_ += l.toLatin1();
        // A plain search in a vector, because the order of first writing has to be kept: block 9
        // lists the registers in it.
        auto it = std::find_if(contagem_.begin(), contagem_.end(), [&](const auto& p) { return p.first == nome; });
        if (it == contagem_.end()) {
            contagem_.emplace_back(QString::fromLatin1(nome), 1);
        } else {
            ++it->second;
        }
        ++linhas_bloco_;
        ++linhas_;
    }
    // Lines written in the block since the last call, the closing one to come included.
    int fechaBloco() {
        // Call it once per block, while building the closing line. For an empty block, C001 has
        // made the count 1, so this returns 2; the count goes to -1 and writing C990 brings it to
        // 0 for the next block.
        const int n = linhas_bloco_ + 1;
        linhas_bloco_ = -1;  // the closing line itself starts the next count at 0
        return n;
    }
    int versao() const { return versao_; }
    int linhas() const { return linhas_; }
    const std::vector<std::pair<QString, int>>& contagem() const { return contagem_; }
    // Gives the buffer itself, so that monta_arquivo can reserve room in it and move it out at the
    // end.
    QByteArray& saida() { return saida_; }

private:
    int versao_;
    QByteArray saida_;
    // Register names with their number of lines, in the order in which each first appeared.
    std::vector<std::pair<QString, int>> contagem_;
    // Lines of the current block; -1 for the moment between fechaBloco and the closing line.
    int linhas_bloco_ = 0;
    int linhas_ = 0;
};

QString inteiro(long long v) {
    return QString::number(v);
}

// Writes the identification, the accountant, and the units and products that the written items
// refer to. `itens` is already filtered, so no unit or product is declared without being used.
void bloco_0(Escritor& e, const Dados& d, const Opcoes& o, const std::vector<const Item*>& itens) {
    const Empresa& emp = d.empresa;
    const QString doc = digitos(emp.cnpj_cpf);
    // The period is the whole month of reference, whatever its day: 15/02/2024 gives 01022024 to
    // 29022024.
    const QDate ini(o.mes_referencia.year(), o.mes_referencia.month(), 1);
    // Version 13 is written "013". The length of the document decides its field: 14 digits go to
    // CNPJ and 11 to CPF, and the other stays empty.
    e.linha("0000", {completa_zeros_esquerda(inteiro(e.versao()), 3), QStringLiteral("0"), data_sped(ini),
                     data_sped(ini.addMonths(1).addDays(-1)), texto(emp.nome, 100),
                     doc.size() == 14 ? doc : QString(), doc.size() == 11 ? doc : QString(), texto(emp.uf, 2),
                     digitos(emp.ie, 14), inteiro(emp.cod_mun), digitos(emp.im), QString(), texto(emp.perfil).left(1),
                     texto(emp.atividade).left(1)});
    // 0 marks a block with data; bloco_vazio writes 1 for a block without.
    e.linha("0001", {QStringLiteral("0")});
    e.linha("0005", {texto(emp.nome, 60), digitos(emp.cep, 8), texto(emp.endereco, 60), texto(emp.numero, 10),
                     QString(), texto(emp.bairro, 60), digitos(emp.fone, 11), digitos(emp.fax, 11),
                     texto(emp.email)});
    e.linha("0100", {texto(emp.contador_nome, 100), digitos(emp.contador_cpf), texto(emp.contador_crc, 15),
                     digitos(emp.contador_cnpj), digitos(emp.contador_cep, 8), texto(emp.contador_endereco, 60),
                     texto(emp.contador_numero, 10), texto(emp.contador_complemento, 60),
                     texto(emp.contador_bairro, 60), digitos(emp.contador_fone, 11), digitos(emp.contador_fax, 11),
                     texto(emp.contador_email), inteiro(emp.contador_cod_mun)});
    // Codes are collected in the six-character form in which the item lines write them, so that
    // the comparison below matches what the file will contain.
    std::set<QString> usadas;
    for (const Item* i : itens) {
        usadas.insert(texto(i->unidade, 6));
    }
    std::set<QString> escritas;
    for (const Unidade& u : d.unidades) {
        const QString codigo = texto(u.codigo, 6);
        // Two stored codes may become the same once normalized, such as "un" and "UN"; the second
        // set lets only the first of them through.
        if (usadas.count(codigo) && escritas.insert(codigo).second) {
            e.linha("0190", {codigo, texto(u.descricao)});
        }
    }
    // One 0200 per product, in code order, with the unit it is inventoried in.
    std::map<int, const Item*> produtos;
    for (const Item* i : itens) {
        // emplace keeps the first entry, so a product found on several lines takes its unit from
        // the earliest one in `itens`.
        produtos.emplace(i->produto, i);
    }
    for (const auto& [codigo, i] : produtos) {
        // The CEST is passed for all versions; Escritor leaves it out before version 11.
        e.linha("0200", {inteiro(codigo), texto(i->descricao, 150), codigo_barra(*i, emp.tipo_codigo_barras),
                         QString(), texto(i->unidade, 6), dois_digitos(i->tipo_item), digitos(i->ncm, 8), QString(),
                         dois_digitos(i->genero), lista_servico(i->lista_servico),
                         i->aliquota_icms ? numero(*i->aliquota_icms, 2) : QString(), digitos(i->cest, 7)});
    }
    // fechaBloco runs while the argument is built, before linha counts the closing line; this is
    // why it adds one for it.
    e.linha("0990", {inteiro(e.fechaBloco())});
}

// Opening line with the mark for no data, then the closing line, which gives 2. The concatenated
// names are temporaries that live until the end of each statement, long enough for the call.
void bloco_vazio(Escritor& e, const char* letra) {
    const QByteArray l(letra);
    e.linha((l + "001").constData(), {QStringLiteral("1")});
    e.linha((l + "990").constData(), {inteiro(e.fechaBloco())});
}

// Writes the inventory itself. The total is added up from the items, so that it equals the sum of
// the values written below it.
void bloco_h(Escritor& e, const Dados& d, const Opcoes& o, const std::vector<const Item*>& itens) {
    long long soma = 0;
    for (const Item* i : itens) {
        soma += centavos(i->total);
    }
    // Marked as having data even without items, because H005 is written in any case.
    e.linha("H001", {QStringLiteral("0")});
    e.linha("H005", {data_sped(d.data_final), numero(soma / 100.0, 2), completa_zeros_esquerda(inteiro(o.motivo), 2)});
    // An inventory of no value carries no item (the layout refuses H010 under a VL_INV of 0).
    if (soma > 0) {
        // The account may be empty here: verifica asks for it only in profiles A and B.
        const QString conta = texto(d.empresa.conta_estoque);
        for (const Item* i : itens) {
            // The same value is written twice, as the item's value and as its value for income
            // tax.
            const QString valor = numero(i->total, 2);
            e.linha("H010", {inteiro(i->produto), texto(i->unidade, 6), numero(i->quantidade, 3), numero(i->custo, 6),
                             valor, QStringLiteral("0"), QString(), QString(), conta, valor});
            // H020 goes right after its H010 and only for reasons 02 and above. Its base is the
            // unit cost in cents: a cost of 10.24 at 17% gives 10,24 and 1,74. A product without a
            // rate counts as 0%.
            if (o.motivo >= 2) {
                const double base = centavos(i->custo) / 100.0;
                e.linha("H020", {texto(i->cst).left(3), numero(base, 2),
                                 numero(base * i->aliquota_icms.value_or(0) / 100.0, 2)});
            }
        }
    }
    e.linha("H990", {inteiro(e.fechaBloco())});
}

// Closes the file with its own statistics. It must run last, and the lines not written yet are
// added by hand to the counts.
void bloco_9(Escritor& e) {
    e.linha("9001", {QStringLiteral("0")});
    // The copy is needed: writing 9900 adds an entry to the same vector, which would upset a loop
    // over the original. 9001 is already in it.
    const auto contagem = e.contagem();  // the registers written before block 9
    for (const auto& [nome, n] : contagem) {
        e.linha("9900", {nome, inteiro(n)});
    }
    // One 9900 line for each register so far plus three, for 9900, 9990 and 9999: 30 registers
    // give 33.
    const int n9900 = static_cast<int>(contagem.size()) + 3;
    e.linha("9900", {QStringLiteral("9900"), inteiro(n9900)});
    e.linha("9900", {QStringLiteral("9990"), QStringLiteral("1")});
    e.linha("9900", {QStringLiteral("9999"), QStringLiteral("1")});
    // fechaBloco covers the block up to 9990, and the extra one is 9999, which also belongs to it.
    // With 33 lines of 9900 the result is 1 + 33 + 1 + 1 = 36.
    e.linha("9990", {inteiro(e.fechaBloco() + 1)});
    // The total includes this last line, which is not counted yet.
    e.linha("9999", {inteiro(e.linhas() + 1)});
}

QString mes_ano(const QDate& d) {
    return d.toString(QStringLiteral("MM/yyyy"));
}

// The description goes in last, so a "%1" inside it is not taken for a placeholder.
QString nome_produto(const Item& i) {
    return QStringLiteral("Produto %1 - %2").arg(i.produto).arg(i.descricao.trimmed());
}

}  // namespace

// Finds a register by its exact name, or gives nullptr. The pointer leads into the static table
// and is not to be freed.
const Registro* registro(const QString& nome) {
    for (const Registro& r : registros()) {
        if (nome == QLatin1String(r.nome)) {
            return &r;
        }
    }
    return nullptr;
}

// The fields that a file of this version really has, in line order. The pointers lead into `r`,
// which must outlive the result.
std::vector<const Campo*> campos(const Registro& r, int versao) {
    std::vector<const Campo*> v;
    for (const Campo& c : r.campos) {
        if (c.desde <= versao) {
            v.push_back(&c);
        }
    }
    return v;
}

// No version for an invalid date or one before 2013. Otherwise it follows from the year alone:
// 2013 gives 7 and 2024 gives 18, with no upper limit.
std::optional<int> versao_leiaute(const QDate& data) {
    if (!data.isValid() || data < kPrimeiraVersao) {
        return std::nullopt;
    }
    return data.year() - kAnoVersaoZero;
}

// Returns nothing only when the inventory does not exist. Other gaps, such as a company that is
// not found, leave empty fields for verifica to report.
std::optional<Dados> le_dados(db::Connection& banco, int empresa, int numero_inventario) {
    Dados d;
    {
        db::Statement st(banco, R"sql(SELECT NUMERO, DATA_INICIAL, DATA_FINAL FROM MOV_INVENTARIO
            WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql");
        st.param("EMPRESA") = empresa;
        st.param("NUMERO") = numero_inventario;
        st.execute();
        if (!st.next()) {
            return std::nullopt;
        }
        d.numero = st.fieldByName("NUMERO").asInteger();
        d.data_inicial = st.fieldByName("DATA_INICIAL").asDate();
        d.data_final = st.fieldByName("DATA_FINAL").asDate();
        st.close();
    }
    {
        // The stock account comes through an outer join, so a company without one is still read.
        db::Statement st(banco, R"sql(SELECT E.NOME, E.CNPJ_CPF, E.ESTADO, E.INSCRICAO_ESTADUAL, E.INSCRICAO_MUNICIPAL,
            E.PERFIL_SPED_FISCAL, E.INDICADOR_TIPO_ATIVIDADE, E.CIDADE, E.CEP, E.ENDERECO, E.NUMERO, E.BAIRRO,
            E.FONE_01, E.FAX, E.EMAIL, E.TIPO_CODIGO_BARRAS, PC.CODIGO_CONTA_ANALITICA, E.NOME_CONTABILISTA,
            E.CPF_CONTABILISTA, E.CRC_CONTABILISTA, E.CNPJ_CONTABILIDADE, E.CEP_CONTABILIDADE,
            E.ENDERECO_CONTABILIDADE, E.NUMERO_ENDERECO_CONTABILIDADE, E.COMPLEMENTO_CONTABILIDADE,
            E.BAIRRO_CONTABILIDADE, E.FONE_CONTABILIDADE, E.FAX_CONTABILIDADE, E.EMAIL_CONTABILIDADE,
            E.CIDADE_CONTABILIDADE
            FROM CAD_EMPRESA E
            LEFT OUTER JOIN CAD_PLANO_CONTAS PC ON PC.EMPRESA = E.CADASTRO AND PC.CADASTRO = E.PLANO_CONTAS_ESTOQUE_PRODUTO
            WHERE E.CADASTRO = :EMPRESA)sql");
        st.param("EMPRESA") = empresa;
        st.execute();
        if (st.next()) {
            const auto s = [&](const char* c) { return st.fieldByName(c).asString(); };
            Empresa& e = d.empresa;
            e.nome = s("NOME");
            e.cnpj_cpf = s("CNPJ_CPF");
            e.uf = s("ESTADO");
            e.ie = s("INSCRICAO_ESTADUAL");
            e.im = s("INSCRICAO_MUNICIPAL");
            e.perfil = s("PERFIL_SPED_FISCAL");
            e.atividade = s("INDICADOR_TIPO_ATIVIDADE");
            e.cod_mun = st.fieldByName("CIDADE").asInteger();
            e.cep = s("CEP");
            e.endereco = s("ENDERECO");
            // A null street number becomes an empty text, which the optional NUM field accepts.
            e.numero = st.fieldByName("NUMERO").isNull() ? QString() : s("NUMERO");
            e.bairro = s("BAIRRO");
            e.fone = s("FONE_01");
            e.fax = s("FAX");
            e.email = s("EMAIL");
            e.tipo_codigo_barras = s("TIPO_CODIGO_BARRAS");
            e.conta_estoque = s("CODIGO_CONTA_ANALITICA");
            e.contador_nome = s("NOME_CONTABILISTA");
            e.contador_cpf = s("CPF_CONTABILISTA");
            e.contador_crc = s("CRC_CONTABILISTA");
            e.contador_cnpj = s("CNPJ_CONTABILIDADE");
            e.contador_cep = s("CEP_CONTABILIDADE");
            e.contador_endereco = s("ENDERECO_CONTABILIDADE");
            e.contador_numero = s("NUMERO_ENDERECO_CONTABILIDADE");
            e.contador_complemento = s("COMPLEMENTO_CONTABILIDADE");
            e.contador_bairro = s("BAIRRO_CONTABILIDADE");
            e.contador_fone = s("FONE_CONTABILIDADE");
            e.contador_fax = s("FAX_CONTABILIDADE");
            e.contador_email = s("EMAIL_CONTABILIDADE");
            e.contador_cod_mun = st.fieldByName("CIDADE_CONTABILIDADE").asInteger();
        }
        st.close();
    }
    {
        // The barcode is a subquery that takes the first by SEQ; a join would repeat the line of a
        // product with several. CADASTRADO is null when the product is no longer registered, and
        // the line is kept all the same.
        db::Statement st(banco, R"sql(SELECT I.PRODUTO, I.UNIDADE_PRODUTO, I.QUANTIDADE, I.CUSTO_MEDIO, I.TOTAL,
            PR.CADASTRO CADASTRADO, PR.DESCRICAO, PR.CLASSIFICACAO_FISCAL, PR.TRIBUTO_ICMS, PR.CEST, PR.LISTA_SERVICO,
            PR.TIPO_ITEM_PRODUTO, PR.GENERO_ITEM_PRODUTO, PR.ALIQUOTA_ICMS,
            (SELECT FIRST 1 B.CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA B
              WHERE B.EMPRESA = I.EMPRESA AND B.PRODUTO = I.PRODUTO ORDER BY B.SEQ) CODIGO_BARRA
            FROM MOV_IT_INVENTARIO I
            LEFT OUTER JOIN CAD_PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO
            WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO
            ORDER BY I.SEQ)sql");
        st.param("EMPRESA") = empresa;
        st.param("NUMERO") = numero_inventario;
        st.execute();
        // Keeps null apart from 0, which dois_digitos then writes as empty and "00".
        const auto opcional = [&](const char* c) {
            const db::Value& v = st.fieldByName(c);
            return v.isNull() ? std::optional<int>() : std::optional<int>(v.asInteger());
        };
        while (st.next()) {
            Item i;
            i.produto = st.fieldByName("PRODUTO").asInteger();
            i.unidade = st.fieldByName("UNIDADE_PRODUTO").asString();
            i.quantidade = st.fieldByName("QUANTIDADE").asDouble();
            i.custo = st.fieldByName("CUSTO_MEDIO").asDouble();
            i.total = st.fieldByName("TOTAL").asDouble();
            i.cadastrado = !st.fieldByName("CADASTRADO").isNull();
            i.descricao = st.fieldByName("DESCRICAO").asString();
            i.ncm = st.fieldByName("CLASSIFICACAO_FISCAL").asString();
            i.cst = st.fieldByName("TRIBUTO_ICMS").asString();
            i.cest = st.fieldByName("CEST").asString();
            i.lista_servico = st.fieldByName("LISTA_SERVICO").asString();
            i.codigo_barra = st.fieldByName("CODIGO_BARRA").asString();
            i.tipo_item = opcional("TIPO_ITEM_PRODUTO");
            i.genero = opcional("GENERO_ITEM_PRODUTO");
            // A null rate leaves the field empty in the file, while a rate of 0 is written "0,00".
            if (!st.fieldByName("ALIQUOTA_ICMS").isNull()) {
                i.aliquota_icms = st.fieldByName("ALIQUOTA_ICMS").asDouble();
            }
            d.itens.push_back(std::move(i));
        }
    }
    {
        // Units are taken from the inventory's own lines, so one that is not registered still
        // appears, only without a description, and verifica can name it.
        db::Statement st(banco, R"sql(SELECT DISTINCT I.UNIDADE_PRODUTO UNIDADE, UM.DESCRICAO DESCRICAO_UNIDADE
            FROM MOV_IT_INVENTARIO I
            LEFT OUTER JOIN CAD_UNIDADE_MEDIDA_PRODUTO UM ON UM.EMPRESA = I.EMPRESA AND UM.CADASTRO = I.UNIDADE_PRODUTO
            WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO
            ORDER BY 1)sql");
        st.param("EMPRESA") = empresa;
        st.param("NUMERO") = numero_inventario;
        st.execute();
        while (st.next()) {
            d.unidades.push_back({st.fieldByName("UNIDADE").asString(), st.fieldByName("DESCRICAO_UNIDADE").asString()});
        }
    }
    return d;
}

// Gathers all the problems in one pass, as messages for the user, so that they can be corrected
// together. Values are tested in the form in which they will be written, after texto or digitos: a
// name made only of blanks counts as missing.
QStringList verifica(const Dados& d, const Opcoes& o) {
    QStringList faltas;
    // Both dates are brought to the first of their month, so the comparisons below are between
    // months and the day plays no part.
    const QDate ref(o.mes_referencia.year(), o.mes_referencia.month(), 1);
    const QDate mes_inventario(d.data_final.year(), d.data_final.month(), 1);
    // The remaining checks need both dates, so without them this is the only message.
    if (!o.mes_referencia.isValid() || !d.data_final.isValid()) {
        faltas << QStringLiteral("Mês de Referência do Arquivo ou Data Final do Inventário não informados.");
        return faltas;
    }
    // For an inventory of 31/12/2023 under reason 01, the months 12/2023 to 02/2024 are accepted
    // and 03/2024 is refused. Other reasons have no later limit.
    if (ref < mes_inventario) {
        faltas << QStringLiteral("O Mês de Referência ( %1 ) é anterior ao Mês do Inventário ( %2 ).")
                      .arg(mes_ano(ref), mes_ano(mes_inventario));
    } else if (o.motivo == 1 && ref > mes_inventario.addMonths(2)) {
        faltas << QStringLiteral("No Motivo 01 o Mês de Referência deve ser no máximo o segundo mês após o "
                                 "Inventário ( até %1 ).")
                      .arg(mes_ano(mes_inventario.addMonths(2)));
    }
    // The same last day of the month that monta_arquivo uses, so both reach the same version.
    if (!versao_leiaute(ref.addMonths(1).addDays(-1))) {
        faltas << QStringLiteral("Não há Versão do Leiaute do SPED Fiscal para %1.").arg(mes_ano(ref));
    }
    // `vazio` is the condition of failure, so the calls below pass true for a value that is
    // missing or of the wrong size.
    const auto falta = [&](bool vazio, const QString& onde) {
        if (vazio) {
            faltas << onde + QStringLiteral(" não informado(a).");
        }
    };
    const Empresa& e = d.empresa;
    const QString doc = digitos(e.cnpj_cpf);
    // The length must fit the kind of document as well as its check digits, since bloco_0 chooses
    // the field by length.
    if (!(doc.size() == 14 && valida_cnpj(doc)) && !(doc.size() == 11 && valida_cpf(doc))) {
        faltas << QStringLiteral("Empresa: CNPJ/CPF não informado ou inválido.");
    }
    falta(texto(e.nome).isEmpty(), QStringLiteral("Empresa: Nome"));
    falta(texto(e.uf).size() != 2, QStringLiteral("Empresa: Estado"));
    falta(digitos(e.ie).isEmpty(), QStringLiteral("Empresa: Inscrição Estadual"));
    // A municipality code has seven digits; a city left at 0 fails here as well.
    falta(QString::number(e.cod_mun).size() != 7, QStringLiteral("Empresa: Cidade ( Código do Município )"));
    const QString perfil = texto(e.perfil).left(1);
    falta(perfil != u"A" && perfil != u"B" && perfil != u"C", QStringLiteral("Empresa: Perfil do SPED FISCAL"));
    const QString atividade = texto(e.atividade).left(1);
    falta(atividade != u"0" && atividade != u"1", QStringLiteral("Empresa: Indicador do Tipo de Atividade"));
    falta(digitos(e.cep).size() != 8, QStringLiteral("Empresa: CEP"));
    falta(texto(e.endereco).isEmpty(), QStringLiteral("Empresa: Endereço"));
    falta(texto(e.bairro).isEmpty(), QStringLiteral("Empresa: Bairro"));
    falta(texto(e.contador_nome).isEmpty(), QStringLiteral("Contabilista: Nome"));
    if (!valida_cpf(digitos(e.contador_cpf))) {
        faltas << QStringLiteral("Contabilista: CPF não informado ou inválido.");
    }
    falta(texto(e.contador_crc).isEmpty(), QStringLiteral("Contabilista: CRC"));
    falta(texto(e.contador_email).isEmpty(), QStringLiteral("Contabilidade: Email"));
    falta(QString::number(e.contador_cod_mun).size() != 7, QStringLiteral("Contabilidade: Cidade"));

    std::vector<const Item*> itens;
    for (const Item& i : d.itens) {
        // A negative line is reported and left out of the checks that follow, and of the sum. A
        // line of zero quantity is passed over without a message.
        if (i.quantidade < 0 || i.total < 0 || i.custo < 0) {
            faltas << nome_produto(i) + QStringLiteral(": Quantidade ou Valor negativo ( corrija na Alteração do "
                                                       "Inventário ).");
        } else if (escreve(i)) {
            itens.push_back(&i);
        }
    }
    // The same sum as in block H. If it is 0 no H010 is written, so neither the account nor the
    // tax situation is asked for.
    long long soma = 0;
    for (const Item* i : itens) {
        soma += centavos(i->total);
    }
    if (soma > 0 && (perfil == u"A" || perfil == u"B")) {
        falta(texto(e.conta_estoque).isEmpty(),
              QStringLiteral("Empresa: Plano de Contas do Estoque dos Produtos ( Código da Conta Analítica )"));
    }
    std::set<QString> unidades;
    std::set<int> produtos;
    for (const Item* i : itens) {
        // The unit is checked on each line, before repeated products are skipped, because two
        // lines of one product may differ in it.
        if (texto(i->unidade).isEmpty()) {
            faltas << nome_produto(*i) + QStringLiteral(": Unidade não informada.");
        }
        unidades.insert(texto(i->unidade, 6));
        // The checks below concern the product's registration, so they run once per product and
        // the messages are not repeated.
        if (!produtos.insert(i->produto).second) {
            continue;
        }
        // An unregistered product has none of the fields tested below; one message stands for all
        // of them.
        if (!i->cadastrado) {
            faltas << QStringLiteral("Produto %1: não cadastrado.").arg(i->produto);
            continue;
        }
        falta(texto(i->descricao).isEmpty(), nome_produto(*i) + QStringLiteral(": Descrição"));
        falta(!i->tipo_item, nome_produto(*i) + QStringLiteral(": Tipo do Item"));
        // The tax situation is written only in H020, so it is required under the same conditions:
        // reason 02 or above and an inventory of some value.
        if (o.motivo >= 2 && soma > 0) {
            falta(digitos(i->cst).size() != 3, nome_produto(*i) + QStringLiteral(": Situação Tributária do ICMS"));
        }
    }
    for (const Unidade& u : d.unidades) {
        // Only units of lines that will be written matter; one used just by lines of zero quantity
        // is ignored.
        if (unidades.count(texto(u.codigo, 6)) && texto(u.descricao).isEmpty()) {
            faltas << QStringLiteral("Unidade %1: Descrição não informada.").arg(texto(u.codigo, 6));
        }
    }
    return faltas;
}

// Builds the whole file in memory. Call it after verifica has returned an empty list: what is
// still missing here ends in a logic_error, not in a message to the user.
QByteArray monta_arquivo(const Dados& d, const Opcoes& o) {
    const QDate ref(o.mes_referencia.year(), o.mes_referencia.month(), 1);
    const auto versao = versao_leiaute(ref.addMonths(1).addDays(-1));
    if (!versao) {
        throw std::logic_error("período fora da tabela de versões");
    }
    std::vector<const Item*> itens;
    // The list holds pointers into `d.itens`, in the order of the inventory, which H010 follows.
    for (const Item& i : d.itens) {
        if (escreve(i)) {
            itens.push_back(&i);
        }
    }
    Escritor e(*versao);
    // Only an estimate, to spare reallocations: 100 items reserve 20096 bytes, and a longer file
    // still grows.
    e.saida().reserve(static_cast<qsizetype>(itens.size()) * 160 + 4096);
    for (const Bloco& b : kBlocos) {
        // A block that is newer than the version is left out altogether, without even its opening
        // and closing lines.
        if (b.desde > *versao) {
            continue;
        }
        const QLatin1String letra(b.letra);
        if (letra == QLatin1String("0")) {
            bloco_0(e, d, o, itens);
        } else if (letra == QLatin1String("H")) {
            bloco_h(e, d, o, itens);
        } else if (letra == QLatin1String("9")) {
            bloco_9(e);
        } else {
            // The remaining blocks carry nothing from an inventory and are written as empty.
            bloco_vazio(e, b.letra);
        }
    }
    // saida() gives a reference, so without the move the whole file would be copied. `e` is not
    // used afterwards.
    return std::move(e.saida());
}

void grava_arquivo(const QByteArray& conteudo, const QString& arquivo) {
    // QSaveFile writes beside the target and renames only when everything was written.
    QSaveFile f(arquivo);
    // Without the fallback, open fails when no temporary file can be made in the folder, instead
    // of writing straight over the existing file.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) {
        throw std::runtime_error(("não foi possível criar " + arquivo + ": " + f.errorString()).toStdString());
    }
    // A short write counts as failure. The error text is taken before cancelWriting, and the file
    // already in place stays as it was.
    if (f.write(conteudo) != conteudo.size()) {
        const QString erro = f.errorString();
        f.cancelWriting();
        throw std::runtime_error(("não foi possível gravar " + arquivo + ": " + erro).toStdString());
    }
    // Only commit puts the new file in place, so its result has to be checked too: data may still
    // fail to reach the disk, or the rename may be refused.
    if (!f.commit()) {
        throw std::runtime_error(("não foi possível gravar " + arquivo + ": " + f.errorString()).toStdString());
    }
}

}  // namespace zx::sped_inventario
