/*
 * Reads a NOTFIS text file picked by the user and saves each invoice in it through the purchase
 * invoice window, as if typed there. The bytes are first parsed whole into a list of 311, 312 and
 * 313 records, with failing lines set aside, so layout errors are told before the window is
 * touched. The accepted records are then played in file order: sender and recipient fill the
 * window's current invoice and register or update the persons, and the 313 record completes and
 * saves it. That order matters because the three steps share one dataset. An Abort ends the whole
 * run; invoices saved before it are not undone here.
 */
#include "purchasing/importacao_notfis.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivo_limitado.h"
#include "common/cnpj_cpf.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/win1252.h"
#include "platform/ui/abort.h"
#include "platform/ui/message_driver.h"
#include "purchasing/pessoa_importacao_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>

#include <iterator>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zx {
namespace {
// Far beyond any shipper's file of invoices (each record a line of a few hundred bytes).
constexpr qint64 kTamanhoMaximoNotfis = 32 * 1024 * 1024;
}  // namespace


namespace {

// What a field of a record becomes.
enum class UsoNotfis {
    Maiusculas,  // upper case, trimmed
    Texto,       // trimmed
    Digitos,     // its digits only
    CnpjCpf,     // the digits; "000..." holds a CPF in the field's characters 4 to 14
    Endereco,    // ENDERECO and NUMERO_ENDERECO, split at the first comma ("S/N" without one)
    Cep,         // formatted
    Telefone,    // blanks removed, formatted
    Inteiro,     // a number that must be there
    Codigo,      // a number that may be blank (0)
    Valor,       // n digits, the last two decimals
    Data,        // DDMMYYYY; today when not a date
    Chave,       // the access key in groups of four
};

// One row describes one fixed-width field. TOTAL, with start 86 and width 15, covers characters 86
// to 100 of the line. The name is also the key under which later steps look the value up, so
// renaming it here means renaming it there.
struct CampoNotfis {
    const char* nome;
    int inicio;   // first character, from 1
    int largura;
    UsoNotfis uso;
    const char* titulo;  // how a message names it
};

// Record 311: the shipper, sender of the invoices that follow.
const CampoNotfis kRegistro311[] = {
    {"CNPJ_CPF", 4, 14, UsoNotfis::CnpjCpf, "CNPJ do Remetente"},
    {"IE", 18, 15, UsoNotfis::Digitos, "Inscrição Estadual"},
    {"ENDERECO", 33, 40, UsoNotfis::Endereco, "Endereço"},
    {"CIDADE", 73, 35, UsoNotfis::Maiusculas, "Cidade"},
    {"CEP", 108, 9, UsoNotfis::Cep, "CEP"},
    {"UF", 117, 2, UsoNotfis::Maiusculas, "UF"},
    {"NOME", 134, 40, UsoNotfis::Maiusculas, "Razão Social"},
};

// Record 312: the receiver of the goods, recipient of the invoices that follow.
const CampoNotfis kRegistro312[] = {
    {"NOME", 4, 40, UsoNotfis::Maiusculas, "Razão Social"},
    {"CNPJ_CPF", 44, 14, UsoNotfis::CnpjCpf, "CNPJ / CPF do Destinatário"},
    {"IE", 58, 15, UsoNotfis::Digitos, "Inscrição Estadual"},
    {"ENDERECO", 73, 40, UsoNotfis::Endereco, "Endereço"},
    {"BAIRRO", 113, 20, UsoNotfis::Maiusculas, "Bairro"},
    {"CEP", 168, 9, UsoNotfis::Cep, "CEP"},
    {"CIDADE", 177, 7, UsoNotfis::Codigo, "Código do Município"},
    {"FONE", 199, 35, UsoNotfis::Telefone, "Telefone"},
};

// Record 313: one invoice.
const CampoNotfis kRegistro313[] = {
    {"SERIE", 30, 3, UsoNotfis::Inteiro, "Série da Nota Fiscal"},
    {"NUMERO", 33, 8, UsoNotfis::Inteiro, "Nº da Nota Fiscal"},
    {"EMISSAO", 41, 8, UsoNotfis::Data, "Data de Emissão"},
    {"VOLUMES", 79, 7, UsoNotfis::Valor, "Quantidade de Volumes"},
    {"TOTAL", 86, 15, UsoNotfis::Valor, "Valor Total da Nota Fiscal"},
    {"PESO", 101, 7, UsoNotfis::Valor, "Peso"},
    {"CUBAGEM", 108, 5, UsoNotfis::Valor, "Cubagem"},
    {"ICMS", 214, 12, UsoNotfis::Valor, "Valor do ICMS"},
    {"CHAVE", 255, 44, UsoNotfis::Chave, "Chave de Acesso da NF-e"},
};

using RegistroNotfis = std::map<std::string, db::Value>;

// A number field holding something else: the record does not fit the layout.
struct CampoNaoNumerico {
    // Points into one of the static tables above, so it stays valid after the exception has left
    // the reading function.
    const CampoNotfis* campo;
    // The field as cut from the line, blanks included, so the message shows exactly what the file
    // holds.
    QString texto;
};

// Accepts only ASCII 0 to 9, so a sign, comma or inner blank fails. An empty string passes, which
// lets blank amounts through; callers that need a number test for emptiness themselves.
bool soDigitosNotfis(const QString& s) {
    for (const QChar c : s) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// n digits, the last two of them decimals ("000000000012345": 123.45); blank is 0.
bool valorNotfis(const QString& campo, int largura, double& valor) {
    // The split goes by the field's full width, not by the text's length. With width 7, "0001250"
    // splits into "00012" and "50", giving 12.50. A line that ends early and leaves only "00012"
    // has no decimals and gives 12.00.
    const QString inteiros = campo.left(largura - 2).trimmed();
    const QString decimais = campo.mid(largura - 2, 2).trimmed();
    if (!soDigitosNotfis(inteiros) || !soDigitosNotfis(decimais)) {
        return false;
    }
    // The leading "0" turns an empty whole part into 0 and the trailing "00" does the same for
    // empty decimals. Adding up in whole cents keeps the sum exact until the one division; the
    // widest field, 13 whole digits plus 2 decimals, fits well within 64 bits.
    const qlonglong centavos = (QStringLiteral("0") + inteiros).toLongLong() * 100 +
                               (decimais + QStringLiteral("00")).left(2).toInt();
    valor = static_cast<double>(centavos) / 100.0;
    return true;
}

// Turns one line into named values by walking the table in order. The first numeric field that
// does not fit throws, so a line with several bad fields reports just the first one in table
// order.
RegistroNotfis leRegistroNotfis(const QString& linha, std::span<const CampoNotfis> tabela) {
    RegistroNotfis r;
    for (const CampoNotfis& c : tabela) {
        // Positions count from 1 and QString from 0, hence the minus one. A line shorter than the
        // layout yields empty text here: a required number then fails, while an amount becomes 0.
        const QString campo = linha.mid(c.inicio - 1, c.largura);
        const QString t = campo.trimmed();
        // The reference stays good when the address case below adds a second key, because
        // inserting into a std::map does not move its existing entries. Another container could
        // break this.
        db::Value& v = r[c.nome];
        switch (c.uso) {
            case UsoNotfis::Maiusculas: v = t.toUpper(); break;
            case UsoNotfis::Texto: v = t; break;
            case UsoNotfis::Digitos: v = somente_numeros(t); break;
            // A CPF sits right-aligned after three zeros: "00011122233344" gives "11122233344".
            // The cut is made on the untrimmed field so that the character positions hold.
            case UsoNotfis::CnpjCpf: v = somente_numeros(t.startsWith(QLatin1String("000")) ? campo.mid(3, 11) : t); break;
            case UsoNotfis::Endereco: {
                const QString e = t.toUpper();
                const int virgula = e.indexOf(u',');
                v = virgula < 0 ? e : e.left(virgula);
                // Adds a key that is not in the table: ENDERECO also yields NUMERO_ENDERECO. "RUA
                // A,120" gives "RUA A" and "120"; "RUA A" alone gives "S/N" as the number.
                r[std::string("NUMERO_") + c.nome] = virgula < 0 ? QStringLiteral("S/N") : e.mid(virgula + 1);
                break;
            }
            case UsoNotfis::Cep: v = somente_numeros(t).isEmpty() ? QString() : formata_cep(t); break;
            case UsoNotfis::Telefone: {
                const QString f = QString(t).remove(u' ');
                v = somente_numeros(f).isEmpty() ? QString() : formata_telefone(f);
                break;
            }
            case UsoNotfis::Inteiro:
            case UsoNotfis::Codigo:
                // The two number kinds differ only on a blank field: Codigo takes it as 0, Inteiro
                // refuses it. The limit of nine digits keeps the largest value, 999999999, inside
                // an int, so toInt cannot overflow.
                if (t.isEmpty() && c.uso == UsoNotfis::Codigo) {
                    v = 0;
                } else if (t.isEmpty() || !soDigitosNotfis(t) || t.size() > 9) {
                    throw CampoNaoNumerico{&c, campo};
                } else {
                    v = t.toInt();
                }
                break;
            case UsoNotfis::Valor: {
                double valor = 0;
                if (!valorNotfis(campo, c.largura, valor)) {
                    throw CampoNaoNumerico{&c, campo};
                }
                v = valor;
                break;
            }
            case UsoNotfis::Data: {
                const QDate d = QDate::fromString(t, QStringLiteral("ddMMyyyy"));
                // An impossible date such as "31022024" does not reject the record; it falls back
                // to the current day, and so does a blank field.
                v = d.isValid() && t.size() == 8 ? d : QDate::currentDate();
                break;
            }
            // A field without digits gives a null value rather than an empty string, so the
            // invoice's key column stays null.
            case UsoNotfis::Chave: v = somente_numeros(t).isEmpty() ? db::Value() : db::Value(formata_chave_acesso(t)); break;
        }
    }
    return r;
}

// A column absent from the company query reads as blank, so callers handle a missing setting and
// an empty one alike.
QString colunaEmpresaNotfis(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString().trimmed() : QString();
}

// A record as the file gives it, once it is known to fit the layout.
struct LinhaNotfis {
    int linha;
    char tipo;  // '1', '2' or '3': record 311, 312 or 313
    RegistroNotfis registro;
};

// How many failing lines the one message names; the rest are only counted.
constexpr int kFalhasMostradas = 10;

// The whole file checked before anything is written: the records that go in, in order, and the
// lines that do not fit. A 313 record goes in with the 311 and 312 records read after the
// previous one; a group whose invoice fails is left out whole, so its persons are not
// registered for nothing.
struct LeituraNotfis {
    std::vector<LinhaNotfis> registros;
    QStringList primeiras;  // the first failing lines, described
    qint64 falhas = 0;
    qint64 notas = 0;       // invoice records that go in

    // The text passed in must begin with the record number and the closing parenthesis, because
    // the one opened here is left for it: "Linha 5 (registro 313): ...". Failures past the display
    // limit still raise the counter, which the messages use for their totals.
    void falha(int linha, const QString& texto) {
        ++falhas;
        if (primeiras.size() < kFalhasMostradas) {
            primeiras << QStringLiteral("Linha ") + QString::number(linha) + QStringLiteral(" (registro ") + texto;
        }
    }
};

// The last position is start plus width minus one: 86 and 15 read "86 a 100". The arguments are
// applied to the middle literal alone, so a "%1" inside the file's own text is shown as it is.
QString descreveCampo(const CampoNaoNumerico& e) {
    return QStringLiteral("o campo \"") + QString::fromUtf8(e.campo->titulo) +
           QStringLiteral("\" (posições %1 a %2) não é numérico: \"")
               .arg(e.campo->inicio)
               .arg(e.campo->inicio + e.campo->largura - 1) +
           e.texto + QStringLiteral("\"");
}

// Collects records in a pending group and moves the group to the result only when a valid 313
// closes it. The two flags tell whether the group already has a usable sender and recipient; they
// are reset after every invoice, good or bad, so no invoice inherits persons from the one before.
LeituraNotfis leArquivoNotfis(const QByteArray& conteudo) {
    LeituraNotfis l;
    std::vector<LinhaNotfis> grupo;
    bool remetente = false;
    bool destinatario = false;
    int linha = 0;
    qsizetype inicio = 0;
    while (inicio < conteudo.size()) {
        qsizetype fim = conteudo.indexOf('\n', inicio);
        if (fim < 0) {
            fim = conteudo.size();
        }
        // Counted before any line is skipped, so blank and ignored lines count too and the number
        // matches what a text editor shows.
        ++linha;
        qsizetype tamanho = fim - inicio;
        if (tamanho > 0 && conteudo.at(inicio + tamanho - 1) == '\r') {
            --tamanho;
        }
        const std::string_view bytes(conteudo.constData() + inicio, static_cast<std::size_t>(tamanho));
        // Moved forward before the checks below, since they may continue the loop. For a last line
        // without a line break this goes one past the end, which also ends the loop.
        inicio = fim + 1;
        if (bytes.size() < 3 || bytes.substr(0, 2) != "31" || bytes[2] < '1' || bytes[2] > '3') {
            continue;  // blank lines and other records
        }
        // Windows-1252 uses one byte per character, so the layout's byte positions remain valid
        // character positions after decoding, accents included.
        const QString texto = db::fromWin1252(bytes);
        const char tipo = bytes[2];
        const QString registro = QStringLiteral("31") + QChar::fromLatin1(tipo) + QStringLiteral("): ");
        if (tipo == '3' && (!remetente || !destinatario)) {
            QStringList faltam;
            if (!remetente) {
                faltam << QStringLiteral("o Remetente (registro 311)");
            }
            if (!destinatario) {
                faltam << QStringLiteral("o Destinatário (registro 312)");
            }
            l.falha(linha, registro + QStringLiteral("a Nota Fiscal não tem ") + faltam.join(QStringLiteral(" nem ")) +
                               QStringLiteral(" informado depois da Nota Fiscal anterior"));
            // The persons read so far are dropped with the invoice. With 311, 313, 312, 313 in the
            // file, both invoices fail: the first lacks its recipient and the second its sender.
            grupo.clear();
            remetente = destinatario = false;
            continue;
        }
        try {
            const auto tabela = tipo == '1'   ? std::span<const CampoNotfis>(kRegistro311)
                                : tipo == '2' ? std::span<const CampoNotfis>(kRegistro312)
                                              : std::span<const CampoNotfis>(kRegistro313);
            grupo.push_back({linha, tipo, leRegistroNotfis(texto, tabela)});
        } catch (const CampoNaoNumerico& e) {
            l.falha(linha, registro + descreveCampo(e));
            // A failing 313 discards its group, but a failing 312 just leaves its flag unset. If
            // no other 312 was read for that group, the 313 that follows fails as well, so one bad
            // city code can count as two failing lines.
            if (tipo == '3') {
                grupo.clear();
                remetente = destinatario = false;
            }
            continue;
        }
        if (tipo == '1') {
            remetente = true;
        } else if (tipo == '2') {
            destinatario = true;
        } else {
            ++l.notas;
            // Appending the whole group at once keeps sender and recipient ahead of their invoice,
            // the order the import relies on.
            std::move(grupo.begin(), grupo.end(), std::back_inserter(l.registros));
            grupo.clear();
            remetente = destinatario = false;
        }
    }
    // Persons after the last invoice are registered as the file gives them.
    std::move(grupo.begin(), grupo.end(), std::back_inserter(l.registros));
    return l;
}

// Expects at least one failure, which both callers check first. With 12 failures it lists ten and
// ends with "... e mais 2 linhas."; with 11 the ending is singular.
QString listaFalhas(const LeituraNotfis& l) {
    QString s = l.primeiras.join(QStringLiteral(";\r\n")) + QStringLiteral(".");
    if (l.falhas > l.primeiras.size()) {
        s += QStringLiteral("\r\n... e mais ") + QString::number(l.falhas - l.primeiras.size()) +
             (l.falhas - l.primeiras.size() == 1 ? QStringLiteral(" linha.") : QStringLiteral(" linhas."));
    }
    return s;
}

// Carries out one import on the window it is given. It keeps references to the window and its
// invoice dataset, so both must outlive it.
class ImportacaoNotfis {
public:
    explicit ImportacaoNotfis(Tfrmmov_nota_fiscal_compra& janela)
        : j_(janela), c_(janela.nota().cdsnota_fiscal_compra) {}

    // The file is refused outright only when it has failures and no usable invoice; with both, the
    // user is told and the import goes on without asking. A file with no 311 to 313 lines has no
    // failures either, so it runs through and ends in the "Nenhuma nota fiscal" message.
    void importa(const QString& arquivo, const QByteArray& conteudo) {
        const LeituraNotfis l = leArquivoNotfis(conteudo);
        const QString linhas = QString::number(l.falhas) + (l.falhas == 1 ? QStringLiteral(" linha") : QStringLiteral(" linhas"));
        if (l.falhas > 0 && l.notas == 0) {
            mostra_mensagem(QStringLiteral("O Arquivo NOTFIS ") + arquivo +
                            QStringLiteral(" não foi importado: nenhuma Nota Fiscal do arquivo segue o leiaute NOTFIS (") +
                            linhas + QStringLiteral(" com erro).\r\n\n") + listaFalhas(l) +
                            QStringLiteral("\r\n\nVerifique..."));
            return;
        }
        if (l.falhas > 0) {
            mostra_mensagem(QStringLiteral("O Arquivo NOTFIS ") + arquivo + QStringLiteral(" tem ") + linhas +
                            QStringLiteral(" fora do leiaute NOTFIS, que não ") +
                            (l.falhas == 1 ? QStringLiteral("será importada") : QStringLiteral("serão importadas")) +
                            QStringLiteral(":\r\n\n") + listaFalhas(l) +
                            QStringLiteral("\r\n\nAs demais Notas Fiscais serão importadas."));
        }
        j_.btnlimparClick();
        // Each record works on the invoice currently in the window, so the loop must keep the
        // list's order. An Abort thrown by any step leaves this method at once, skipping the
        // remaining records and the final message.
        for (const LinhaNotfis& r : l.registros) {
            if (r.tipo == '1') {
                remetente(r.registro);
            } else if (r.tipo == '2') {
                destinatario(r.registro);
            } else {
                nota(r.registro);
            }
        }
        // Persons that follow the last invoice have also been written into the window's fields;
        // clearing removes them from the unsaved invoice.
        j_.btnlimparClick();
        if (importadas_ < 1) {
            mostra_mensagem(QStringLiteral("Nenhuma nota fiscal foi importada... Verifique!!!"));
        } else {
            mostra_mensagem(QString::number(importadas_) + QStringLiteral(" notas fiscais importadas com sucesso!"));
        }
    }

private:
    // Does nothing when the dataset is already being inserted or edited, so it can be called
    // before each batch of writes.
    void edita() {
        if (c_.state() == db::ClientDataSet::State::Browse) {
            c_.edit();
        }
    }

    // Text longer than its column is cut to it, as the entry field would.
    void poe(const char* coluna, const db::Value& v) {
        // The limit applies only to text columns that declare a size; numbers, dates and nulls are
        // passed on unchanged. A 40-character name going into a 30-character column keeps its
        // first 30.
        db::Field& f = c_.fieldByName(coluna);
        if (f.dataType() == db::ColumnInfo::Type::String && f.size() > 0 && !v.isNull() &&
            v.asString().size() > f.size()) {
            f.setValue(v.asString().left(f.size()));
        } else {
            f.setValue(v);
        }
    }

    // Throws when the name is not in the record. A 311 record has no BAIRRO or FONE, for example,
    // so each caller must ask only for fields of its own table.
    static QString texto(const RegistroNotfis& r, const char* campo) { return r.at(campo).asString(); }

    // The person of the document's number, when the number is a valid CNPJ or CPF.
    static int buscaPessoa(const QString& digitos) {
        // The length picks the check: 14 digits for a CNPJ, 11 for a CPF, and any other length is
        // invalid. An invalid number gives 0 without a search, the same answer callers treat as
        // not registered.
        const bool valido = digitos.size() == 14 ? valida_digito_cnpj(digitos) : digitos.size() == 11 && valida_digito_cpf(digitos);
        return valido ? busca_cadastro_pessoa_cnpj(formata_cnpj_cpf(digitos)) : 0;
    }

    // Fills just what records 311 and 312 have in common. District, city and phone are left to the
    // callers because the two records give them differently or not at all.
    DadosPessoaImportacao dadosPessoa(const RegistroNotfis& r) const {
        DadosPessoaImportacao d;
        d.cnpj_cpf = formata_cnpj_cpf(texto(r, "CNPJ_CPF"));
        d.ie = texto(r, "IE");
        d.nome = texto(r, "NOME");
        d.endereco = texto(r, "ENDERECO");
        d.numero = texto(r, "NUMERO_ENDERECO");
        d.cep = texto(r, "CEP");
        d.regime_tributario = 1;
        return d;
    }

    // Registers a missing person from the file; answers the person then found, or stops.
    PessoaCompra registraPessoa(const DadosPessoaImportacao& d, int encontrada, const QString& digitos,
                                const QString& papel) {
        try {
            // Called for a person already found as well, with the code passed along; 0 means none
            // was found.
            cadastra_fornecedor_importacao(d, encontrada, &j_);
        } catch (const Abort&) {
            throw;
        } catch (const std::exception&) {
            j_.btnlimparClick();
            mostra_mensagem(QStringLiteral("Erro ao verificar os dados da pessoa.\r\n\nA Importação será Abortada."));
            throw Abort();
        }
        // Searched again by number instead of reusing the earlier code, since the person may have
        // been created just above.
        const PessoaCompra p = le_pessoa_compra(buscaPessoa(digitos));
        if (!p.fornecedor_ou_transportadora()) {
            j_.btnlimparClick();
            mostra_mensagem(QStringLiteral("O sistema detectou que o ") + papel + QStringLiteral(" ") + d.nome +
                            QStringLiteral("\r\n\nNão foi cadastrado no sistema. A importação será abortada."));
            throw Abort();
        }
        return p;
    }

    void remetente(const RegistroNotfis& r) {
        const QString digitos = texto(r, "CNPJ_CPF");
        const int codigo = buscaPessoa(digitos);
        edita();
        // An unknown person leaves the column null rather than storing the 0 that the search
        // returns.
        poe("FORNECEDOR", codigo > 0 ? db::Value(codigo) : db::Value());
        poe("CNPJ_CPF_FORNECEDOR", formata_cnpj_cpf(digitos));
        fornecedor_selecionado = codigo;
        if (j_.verifica_nota_ja_lancada(codigo, c_.fieldByName("NUMERO_NOTA_FISCAL").asInteger(),
                                        c_.fieldByName("SERIE_NOTA_FISCAL").asString())) {
            throw Abort();
        }
        DadosPessoaImportacao d = dadosPessoa(r);
        // Record 311 has no district field, so a fixed one is supplied.
        d.bairro = QStringLiteral("CENTRO");
        // CIDADE is a city name in record 311, so its code is looked up with the state. In record
        // 312 the field of the same name already holds a code.
        d.cidade = obtem_codigo_cidade(texto(r, "CIDADE"), texto(r, "UF"));
        const PessoaCompra p = registraPessoa(d, codigo, digitos, QStringLiteral("Remetente"));
        edita();
        // Replaces the provisional code and number written above with the data of the registered
        // person.
        poe("FORNECEDOR", p.cadastro);
        poe("NOME_FORNECEDOR", p.nome);
        poe("CNPJ_CPF_FORNECEDOR", p.cnpj_cpf);
        poe("IE_RG_FORNECEDOR", p.ie_rg);
        poe("FONE_01_FORNECEDOR", p.fone_01);
        poe("ENDERECO_FORNECEDOR", p.endereco);
        poe("NUMERO_ENDERECO_FORNECEDOR", p.numero_endereco);
        poe("BAIRRO_FORNECEDOR", p.bairro);
        poe("CIDADE_FORNECEDOR", p.nome_cidade);
        poe("ESTADO_FORNECEDOR", p.estado);
        poe("CODIGO_ESTADO_FORNECEDOR", p.codigo_estado);
        // The default nature by the sender's state.
        const bool mesmoEstado = colunaEmpresaNotfis("ESTADO") == p.estado;
        // A company in SP buying from a sender in SP gets CFOP_COMPRA_INTERNA, and from one in MG
        // CFOP_COMPRA_EXTERNA. If the chosen setting is blank, the invoice's nature is left
        // untouched.
        const QString natureza = colunaEmpresaNotfis(mesmoEstado ? "CFOP_COMPRA_INTERNA" : "CFOP_COMPRA_EXTERNA");
        if (!natureza.isEmpty()) {
            c_.fieldByName("NATUREZA_OPERACAO").setText(natureza);
        }
    }

    // Follows the sender's steps, but the invoice takes address, district, phone and city from the
    // file, while name, document and state registration come from the registered person.
    void destinatario(const RegistroNotfis& r) {
        const QString digitos = texto(r, "CNPJ_CPF");
        const int codigo = buscaPessoa(digitos);
        edita();
        poe("DESTINATARIO", codigo > 0 ? db::Value(codigo) : db::Value());
        poe("CNPJ_CPF_DESTINATARIO", formata_cnpj_cpf(digitos));
        fornecedor_selecionado = codigo;
        DadosPessoaImportacao d = dadosPessoa(r);
        d.bairro = texto(r, "BAIRRO");
        d.fone = texto(r, "FONE");
        d.cidade = r.at("CIDADE").asInteger();
        const PessoaCompra p = registraPessoa(d, codigo, digitos, QStringLiteral("Destinatário"));
        // Positions the shared city query that the last columns below read, so nothing in between
        // may reopen it for another city. When the code is not found, city name, state and state
        // code are stored as null.
        abre_consulta_cidade(d.cidade);
        const bool cidade = !dm->qrycidade.isEmpty();
        edita();
        poe("DESTINATARIO", p.cadastro);
        poe("NOME_DESTINATARIO", p.nome);
        poe("CNPJ_CPF_DESTINATARIO", p.cnpj_cpf);
        poe("IE_RG_DESTINATARIO", p.ie_rg);
        poe("FONE_01_DESTINATARIO", d.fone);
        poe("ENDERECO_DESTINATARIO", d.endereco);
        poe("NUMERO_ENDERECO_DESTINATARIO", d.numero);
        poe("BAIRRO_DESTINATARIO", d.bairro);
        poe("CIDADE_DESTINATARIO", d.cidade > 0 ? db::Value(d.cidade) : db::Value());
        poe("NOME_CIDADE_DESTINATARIO",
            cidade ? db::Value(dm->qrycidade.fieldByName("NOME").asString() + QStringLiteral(" - ") +
                               dm->qrycidade.fieldByName("ESTADO").asString())
                   : db::Value());
        poe("ESTADO_DESTINATARIO", cidade ? dm->qrycidade.fieldByName("ESTADO").value() : db::Value());
        poe("CODIGO_ESTADO_DESTINATARIO", cidade ? dm->qrycidade.fieldByName("CODIGO_ESTADO_IBGE").value() : db::Value());
    }

    // Completes the invoice begun by the two person records, saves it through the window's own
    // button handler and checks that the save went through.
    void nota(const RegistroNotfis& r) {
        edita();
        poe("TIPO_NOTA_FISCAL", QStringLiteral("Compra"));
        poe("NUMERO_NOTA_FISCAL", r.at("NUMERO"));
        // Going through an integer drops leading zeros, so "001" is stored as "1". The duplicate
        // check below reads this stored form.
        poe("SERIE_NOTA_FISCAL", QString::number(r.at("SERIE").asInteger()));
        poe("EMISSAO", r.at("EMISSAO"));
        poe("RECEBIMENTO", QDate::currentDate());
        poe("IDENTIFICACAO_ARQUIVO_XML", r.at("CHAVE"));
        c_.fieldByName("MODELO_DOCUMENTO_FISCAL").setText(QStringLiteral("55"));
        poe("VALOR_ICMS", r.at("ICMS"));
        // The record carries a single total and a single weight, so the total fills both product
        // and invoice totals, and the weight both net and gross.
        poe("TOTAL_PRODUTO", r.at("TOTAL"));
        poe("TOTAL_NOTA", r.at("TOTAL"));
        poe("QUANTIDADE", r.at("VOLUMES"));
        poe("PESO_LIQUIDO", r.at("PESO"));
        poe("PESO_BRUTO", r.at("PESO"));
        poe("CUBAGEM", r.at("CUBAGEM"));
        for (const char* coluna : {"RATEAR_VALOR_DESCONTO", "RATEAR_VALOR_FRETE", "RATEAR_VALOR_DESPESA",
                                   "RATEAR_VALOR_IPI", "RATEAR_VALOR_SUBSTITUICAO"}) {
            poe(coluna, QStringLiteral("1"));
        }
        poe("STATUS", QStringLiteral("Lançada"));
        // Needs the supplier that the sender step left in the dataset and the number and series
        // just written, and must run before the save. A duplicate stops the whole import, not just
        // this invoice.
        if (j_.verifica_nota_ja_lancada(c_.fieldByName("FORNECEDOR").asInteger(), r.at("NUMERO").asInteger(),
                                        c_.fieldByName("SERIE_NOTA_FISCAL").asString())) {
            throw Abort();
        }
        QWidget* gravar = j_.campo(QStringLiteral("btngravar"));
        if (!j_.isActiveWindow()) {
            // Back from the person registration: the save needs its button focused.
            j_.activateWindow();
            // Lets the pending activation be handled first, so that the focus set next lands in an
            // active window.
            QCoreApplication::processEvents();
        }
        gravar->setFocus();
        j_.btngravarClick();
        // A save leaves a new, empty invoice; a refusal (told by the window) keeps this one.
        if (!c_.active() || !c_.fieldByName("NUMERO_NOTA_FISCAL").isNull()) {
            throw Abort();
        }
        // Reached only when the window shows a fresh invoice with no number, so the count covers
        // confirmed saves. The next group's sender is written into that fresh invoice.
        ++importadas_;
    }

    Tfrmmov_nota_fiscal_compra& j_;
    db::ClientDataSet& c_;
    int importadas_ = 0;
};

}  // namespace

// Entry point from the window: checks permission, asks for the file, reads it within the size
// limit and hands the bytes on. Each early return leaves the window as it was.
void lblimportar_arquivo_notfisClick(Tfrmmov_nota_fiscal_compra& janela) {
    // It saves invoices and registers persons: as the import of products, only for a user who
    // may save here.
    if (!permite_gravar_tela) {
        return;
    }
    const QString arquivo = ui::messageDriver().chooseFile(QStringLiteral("TXT files|*.txt"));
    if (arquivo.isEmpty()) {
        return;
    }
    // A shipper's text file: its size checked before it is read, and a control character inside
    // it (a binary file chosen by mistake) refused naming its line.
    const ArquivoLido lido = le_arquivo_limitado(arquivo, kTamanhoMaximoNotfis, true);
    // A missing or unreadable file gets the plain "could not open" message; other read failures
    // are told below together with their reason.
    if (lido.falha == ArquivoLido::Falha::Ausente || lido.falha == ArquivoLido::Falha::Ilegivel) {
        mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Abrir o Arquivo ") + arquivo +
                        QStringLiteral(". Verifique..."));
        return;
    }
    if (!lido.ok()) {
        mostra_mensagem(QStringLiteral("O Arquivo NOTFIS ") + arquivo + QStringLiteral(" não foi importado: ") +
                        lido.motivo() + QStringLiteral(". Verifique..."));
        return;
    }
    ImportacaoNotfis(janela).importa(arquivo, lido.dados);
}

}  // namespace zx
