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

#include <map>
#include <span>
#include <string>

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

// A number field holding something else: the record is left out and the line named.
struct CampoNaoNumerico {
    const CampoNotfis* campo;
    QString texto;
};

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
    const QString inteiros = campo.left(largura - 2).trimmed();
    const QString decimais = campo.mid(largura - 2, 2).trimmed();
    if (!soDigitosNotfis(inteiros) || !soDigitosNotfis(decimais)) {
        return false;
    }
    const qlonglong centavos = (QStringLiteral("0") + inteiros).toLongLong() * 100 +
                               (decimais + QStringLiteral("00")).left(2).toInt();
    valor = static_cast<double>(centavos) / 100.0;
    return true;
}

RegistroNotfis leRegistroNotfis(const QString& linha, std::span<const CampoNotfis> tabela) {
    RegistroNotfis r;
    for (const CampoNotfis& c : tabela) {
        const QString campo = linha.mid(c.inicio - 1, c.largura);
        const QString t = campo.trimmed();
        db::Value& v = r[c.nome];
        switch (c.uso) {
            case UsoNotfis::Maiusculas: v = t.toUpper(); break;
            case UsoNotfis::Texto: v = t; break;
            case UsoNotfis::Digitos: v = somente_numeros(t); break;
            case UsoNotfis::CnpjCpf: v = somente_numeros(t.startsWith(QLatin1String("000")) ? campo.mid(3, 11) : t); break;
            case UsoNotfis::Endereco: {
                const QString e = t.toUpper();
                const int virgula = e.indexOf(u',');
                v = virgula < 0 ? e : e.left(virgula);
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
                v = d.isValid() && t.size() == 8 ? d : QDate::currentDate();
                break;
            }
            case UsoNotfis::Chave: v = somente_numeros(t).isEmpty() ? db::Value() : db::Value(formata_chave_acesso(t)); break;
        }
    }
    return r;
}

QString colunaEmpresaNotfis(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString().trimmed() : QString();
}

class ImportacaoNotfis {
public:
    explicit ImportacaoNotfis(Tfrmmov_nota_fiscal_compra& janela)
        : j_(janela), c_(janela.nota().cdsnota_fiscal_compra) {}

    void importa(const QByteArray& conteudo) {
        j_.btnlimparClick();
        const QList<QByteArray> linhas = conteudo.split('\n');
        for (int i = 0; i < linhas.size(); ++i) {
            linha_ = i + 1;
            QByteArray bytes = linhas.at(i);
            if (bytes.endsWith('\r')) {
                bytes.chop(1);
            }
            const QString texto = db::fromWin1252(std::string_view(bytes.constData(), bytes.size()));
            if (texto.trimmed().isEmpty()) {
                continue;
            }
            const QString tipo = texto.left(3);
            if (tipo == QLatin1String("311")) {
                registro(texto, kRegistro311, [this](const RegistroNotfis& r) { remetente(r); });
            } else if (tipo == QLatin1String("312")) {
                registro(texto, kRegistro312, [this](const RegistroNotfis& r) { destinatario(r); });
            } else if (tipo == QLatin1String("313")) {
                nota(texto);
            }
        }
        j_.btnlimparClick();
        if (importadas_ < 1) {
            mostra_mensagem(QStringLiteral("Nenhuma nota fiscal foi importada... Verifique!!!"));
        } else {
            mostra_mensagem(QString::number(importadas_) + QStringLiteral(" notas fiscais importadas com sucesso!"));
        }
    }

private:
    template <class Acao>
    void registro(const QString& texto, std::span<const CampoNotfis> tabela, Acao acao) {
        RegistroNotfis r;
        try {
            r = leRegistroNotfis(texto, tabela);
        } catch (const CampoNaoNumerico& e) {
            recusaCampo(texto.left(3), e);
            return;
        }
        acao(r);
    }

    // Nothing of a record with a number field that is not a number is used; the following
    // invoice then lacks that person of its own.
    void recusaCampo(const QString& tipo, const CampoNaoNumerico& e) {
        const bool nota = tipo == QLatin1String("313");
        mostra_mensagem(QStringLiteral("Linha ") + QString::number(linha_) + QStringLiteral(" do arquivo NOTFIS (registro ") +
                        tipo + QStringLiteral("): o campo \"") + QString::fromUtf8(e.campo->titulo) +
                        QStringLiteral("\" (posições %1 a %2) não é numérico: \"")
                            .arg(e.campo->inicio)
                            .arg(e.campo->inicio + e.campo->largura - 1) +
                        e.texto + QStringLiteral("\".\r\n\n") +
                        (nota ? QStringLiteral("Esta Nota Fiscal não será importada. Verifique...")
                              : QStringLiteral("Os dados desta linha não serão importados. Verifique...")));
        if (nota) {
            proximaNota();
        }
    }

    void edita() {
        if (c_.state() == db::ClientDataSet::State::Browse) {
            c_.edit();
        }
    }

    // Text longer than its column is cut to it, as the entry field would.
    void poe(const char* coluna, const db::Value& v) {
        db::Field& f = c_.fieldByName(coluna);
        if (f.dataType() == db::ColumnInfo::Type::String && f.size() > 0 && !v.isNull() &&
            v.asString().size() > f.size()) {
            f.setValue(v.asString().left(f.size()));
        } else {
            f.setValue(v);
        }
    }

    static QString texto(const RegistroNotfis& r, const char* campo) { return r.at(campo).asString(); }

    // The person of the document's number, when the number is a valid CNPJ or CPF.
    static int buscaPessoa(const QString& digitos) {
        const bool valido = digitos.size() == 14 ? valida_digito_cnpj(digitos) : digitos.size() == 11 && valida_digito_cpf(digitos);
        return valido ? busca_cadastro_pessoa_cnpj(formata_cnpj_cpf(digitos)) : 0;
    }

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
            cadastra_fornecedor_importacao(d, encontrada, &j_);
        } catch (const Abort&) {
            throw;
        } catch (const std::exception&) {
            j_.btnlimparClick();
            mostra_mensagem(QStringLiteral("Erro ao verificar os dados da pessoa.\r\n\nA Importação será Abortada."));
            throw Abort();
        }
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
        poe("FORNECEDOR", codigo > 0 ? db::Value(codigo) : db::Value());
        poe("CNPJ_CPF_FORNECEDOR", formata_cnpj_cpf(digitos));
        fornecedor_selecionado = codigo;
        if (j_.verifica_nota_ja_lancada(codigo, c_.fieldByName("NUMERO_NOTA_FISCAL").asInteger(),
                                        c_.fieldByName("SERIE_NOTA_FISCAL").asString())) {
            throw Abort();
        }
        DadosPessoaImportacao d = dadosPessoa(r);
        d.bairro = QStringLiteral("CENTRO");
        d.cidade = obtem_codigo_cidade(texto(r, "CIDADE"), texto(r, "UF"));
        const PessoaCompra p = registraPessoa(d, codigo, digitos, QStringLiteral("Remetente"));
        edita();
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
        const QString natureza = colunaEmpresaNotfis(mesmoEstado ? "CFOP_COMPRA_INTERNA" : "CFOP_COMPRA_EXTERNA");
        if (!natureza.isEmpty()) {
            c_.fieldByName("NATUREZA_OPERACAO").setText(natureza);
        }
        remetente_ = true;
    }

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
        destinatario_ = true;
    }

    // The next invoice starts empty: sender and recipient come only from the records after this one.
    void proximaNota() {
        remetente_ = destinatario_ = false;
        j_.btnlimparClick();
    }

    void nota(const QString& texto) {
        if (!remetente_ || !destinatario_) {
            QStringList faltam;
            if (!remetente_) {
                faltam << QStringLiteral("o Remetente (registro 311)");
            }
            if (!destinatario_) {
                faltam << QStringLiteral("o Destinatário (registro 312)");
            }
            mostra_mensagem(QStringLiteral("Linha ") + QString::number(linha_) +
                            QStringLiteral(" do arquivo NOTFIS (registro 313): a Nota Fiscal não tem ") +
                            faltam.join(QStringLiteral(" nem ")) +
                            QStringLiteral(" informado depois da Nota Fiscal anterior.\r\n\n"
                                           "Esta Nota Fiscal não será importada. Verifique..."));
            proximaNota();
            return;
        }
        RegistroNotfis r;
        try {
            r = leRegistroNotfis(texto, kRegistro313);
        } catch (const CampoNaoNumerico& e) {
            recusaCampo(QStringLiteral("313"), e);
            return;
        }
        edita();
        poe("TIPO_NOTA_FISCAL", QStringLiteral("Compra"));
        poe("NUMERO_NOTA_FISCAL", r.at("NUMERO"));
        poe("SERIE_NOTA_FISCAL", QString::number(r.at("SERIE").asInteger()));
        poe("EMISSAO", r.at("EMISSAO"));
        poe("RECEBIMENTO", QDate::currentDate());
        poe("IDENTIFICACAO_ARQUIVO_XML", r.at("CHAVE"));
        c_.fieldByName("MODELO_DOCUMENTO_FISCAL").setText(QStringLiteral("55"));
        poe("VALOR_ICMS", r.at("ICMS"));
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
        if (j_.verifica_nota_ja_lancada(c_.fieldByName("FORNECEDOR").asInteger(), r.at("NUMERO").asInteger(),
                                        c_.fieldByName("SERIE_NOTA_FISCAL").asString())) {
            throw Abort();
        }
        QWidget* gravar = j_.campo(QStringLiteral("btngravar"));
        if (!j_.isActiveWindow()) {
            // Back from the person registration: the save needs its button focused.
            j_.activateWindow();
            QCoreApplication::processEvents();
        }
        gravar->setFocus();
        j_.btngravarClick();
        // A save leaves a new, empty invoice; a refusal (told by the window) keeps this one.
        if (!c_.active() || !c_.fieldByName("NUMERO_NOTA_FISCAL").isNull()) {
            throw Abort();
        }
        ++importadas_;
        remetente_ = destinatario_ = false;
    }

    Tfrmmov_nota_fiscal_compra& j_;
    db::ClientDataSet& c_;
    int linha_ = 0;
    int importadas_ = 0;
    bool remetente_ = false;
    bool destinatario_ = false;
};

}  // namespace

void lblimportar_arquivo_notfisClick(Tfrmmov_nota_fiscal_compra& janela) {
    const QString arquivo = ui::messageDriver().chooseFile(QStringLiteral("TXT files|*.txt"));
    if (arquivo.isEmpty()) {
        return;
    }
    // A shipper's text file: its size checked before it is read, and a control character inside
    // it (a binary file chosen by mistake) refused naming its line.
    const ArquivoLido lido = le_arquivo_limitado(arquivo, kTamanhoMaximoNotfis, true);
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
    ImportacaoNotfis(janela).importa(lido.dados);
}

}  // namespace zx
