/*
 * Fills the purchase invoice header from a carrier's CT-e file. ImportacaoCte::executa() loads the
 * XML, reads key, CNPJ, number and series, checks the document's signature, and only then takes
 * the carrier, nature, places, amounts and ICMS. The steps talk to each other through the header's
 * columns, so their order matters: the nature depends on the carrier's state, and the tax credits
 * depend on the nature. Faults that make the bill unusable clear the window and throw Abort, while
 * lesser ones gather in problemas_ and are shown at the end. The file also links the two city
 * codes of the service to their lookups.
 */
#include "purchasing/importacao_cte_compra.h"

#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/arquivo_limitado.h"
#include "common/arquivos_processos.h"
#include "common/cnpj_cpf.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "fiscal/config/autenticidade_documento.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/xml/assinatura.h"
#include "fiscal/xml/leitor.h"
#include "forms/codigos_cabecalho.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/ligacao_campo.h"
#include "platform/ui/message_driver.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/pessoa_importacao_compra.h"
#include "purchasing/referencias_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace zx {
// Names of this file only (the library is built in unity batches).
namespace importacao_cte {

using forms::coluna_linha;
using forms::LinhaCodigo;
using Estado = db::ClientDataSet::State;

// Ends the messages of checks that stop the import. It holds accents, so it has to be read with
// fromUtf8.
const char* const kAbortada = "\r\n\nA Importação será Abortada.";

// The ICMS groups read from a CT-e, in the order they are looked for; others (ICMS45, ICMSSN)
// leave the tax at zero.
const char* const kGruposIcms[] = {"CST00",  "CST10",  "CST20",  "CST30",  "CST40",      "CST41",
                                   "CST50",  "CST51",  "CST60",  "CST70",  "CST90",      "ICMS00",
                                   "ICMS10", "ICMS20", "ICMS30", "ICMS40", "ICMS41",     "ICMS50",
                                   "ICMS51", "ICMS60", "ICMS70", "ICMS90", "ICMSOutraUF"};

// The places of the service: leaf, column, integer code or text, problem line.
struct LocalCte {
    // Name of the element directly under the CT-e's ide group.
    const char* folha;
    const char* coluna;
    // True for municipality codes, which are converted to an integer and looked up in CAD_CIDADE
    // before they are stored; false for plain text.
    bool codigo;
    // Must end in its full stop: identificacao() cuts the last character off to append the code of
    // a city that is not registered.
    const char* problema;
};
const LocalCte kLocaisCte[] = {
    {"cMunIni", "CIDADE_INICIO_CTE", true,
     "- código do município de início da prestação do serviço."},
    {"xMunIni", "NOME_CIDADE_INICIO_CTE", false,
     "- nome do município de início da prestação do serviço."},
    {"UFIni", "ESTADO_INICIO_CTE", false, "- UF de início da prestação do serviço."},
    {"cMunFim", "CIDADE_FIM_CTE", true, "- código do município do final da prestação do serviço."},
    {"xMunFim", "NOME_CIDADE_FIM_CTE", false,
     "- nome do município do final da prestação do serviço."},
    {"UFFim", "ESTADO_FIM_CTE", false, "- UF do final da prestação do serviço."},
};

// Owns the parsed tree and frees it on destruction. Copying is forbidden because two owners would
// free the same tree twice. Node pointers taken from it are valid only while the object lives.
struct DocumentoXml {
    xmlDocPtr doc = nullptr;
    DocumentoXml() = default;
    DocumentoXml(const DocumentoXml&) = delete;
    DocumentoXml& operator=(const DocumentoXml&) = delete;
    ~DocumentoXml() {
        if (doc) {
            xmlFreeDoc(doc);
        }
    }
    // The parser's error text when the bytes are no XML document.
    QString carrega(const QByteArray& bytes) {
        // Clears the error left by an earlier parse, so that the text read after a failure belongs
        // to this document. Call carrega() once per object, since it assigns `doc` without freeing
        // a former tree.
        xmlResetLastError();
        // No network and no external entities: the file comes from outside.
        doc = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (doc) {
            return {};
        }
        // The generic text covers a failure for which the parser recorded no message; an empty
        // answer would be taken as success.
        const xmlError* e = xmlGetLastError();
        return e && e->message ? QString::fromUtf8(e->message).trimmed()
                               : QStringLiteral("Documento XML inválido.");
    }
    xmlNodePtr raiz() const { return doc ? xmlDocGetRootElement(doc) : nullptr; }
};

xmlNodePtr filho(xmlNodePtr pai, const QByteArray& nome) {
    // Looks at direct children only and answers the first match. A null parent gives null, so
    // calls can be chained. libxml2 keeps the prefix apart from the name, so a prefixed element
    // matches by its local name.
    for (xmlNodePtr n = pai ? pai->children : nullptr; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && nome == reinterpret_cast<const char*>(n->name)) {
            return n;
        }
    }
    return nullptr;
}

// A group element by its path under `base` ("CTe/infCte/emit"); null when any step is missing.
xmlNodePtr grupo(xmlNodePtr base, const char* caminho) {
    xmlNodePtr n = base;
    // The path starts below `base` and does not name it: from the root, "CTe/infCte/emit" means
    // the root's child CTe, then infCte, then emit.
    for (const QByteArray& passo : QByteArray(caminho).split('/')) {
        n = filho(n, passo);
        if (!n) {
            return nullptr;
        }
    }
    return n;
}

// A leaf of a found group; a missing one reads as empty text.
QString folha(xmlNodePtr g, const char* nome) {
    // A null group is allowed and reads like a missing leaf.
    xmlNodePtr n = filho(g, nome);
    if (!n) {
        return {};
    }
    // libxml2 hands over a new buffer here, which the caller has to release with xmlFree once the
    // text is copied into the QString.
    xmlChar* c = xmlNodeGetContent(n);
    QString s = c ? QString::fromUtf8(reinterpret_cast<const char*>(c)) : QString();
    xmlFree(c);
    return s;
}

// A decimal of the file: its point swapped for the decimal comma, two decimals.
std::optional<double> numero_xml(const QString& texto) {
    // "1234.567" becomes "1234,567" and then 1234,57. Text that does not convert gives nullopt,
    // which lets valor() tell it from a true 0.
    const std::optional<double> v = ui::leNumero(troca_ponto_virgula(texto));
    if (!v) {
        return std::nullopt;
    }
    return arredonda_valor(*v, 2);
}

QString chave_nfe_transportada(xmlNodePtr raiz) {
    // Takes the first infNFe; a bill that carries several invoices is linked to that one. The
    // answer is empty when the cargo is not documented by an NF-e.
    xmlNodePtr g = grupo(raiz, "CTe/infCte/infCTeNorm/infDoc/infNFe");
    const QString chave = g ? folha(g, "chave") : QString();
    return chave.trimmed().isEmpty() ? QString() : chave.left(44);
}

QString empresa(const char* coluna) {
    // A column the company query does not have reads as empty text, so a setting compared with "2"
    // then counts as not chosen.
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

// The header's code fields (model, nature) taken through their own rules.
forms::CodigosCabecalho* codigos(Tfrmmov_nota_fiscal_compra& janela) {
    // Found by object name among the window's children. Callers must allow for null, and then
    // write the column directly without the code's rules.
    return dynamic_cast<forms::CodigosCabecalho*>(
        janela.findChild<QObject*>(QStringLiteral("cabecalho_nota_compra")));
}

// One import of one file into the window's header. Values read are written to the header at once
// through poe(), and later steps read them back through coluna(). An object serves a single run,
// as its tree and the carrier's data are filled only once.
class ImportacaoCte {
public:
    explicit ImportacaoCte(Tfrmmov_nota_fiscal_compra& janela)
        : janela_(janela), n_(janela.nota().cdsnota_fiscal_compra) {}

    bool executa(const QString& arquivo_dado);

private:
    // The failed check's message was shown: the invoice is given up and the action stops.
    [[noreturn]] void limpaPara() {
        janela_.btnlimparClick();
        throw Abort();
    }
    [[noreturn]] void falha(const QString& mensagem) {
        mostra_mensagem(mensagem);
        limpaPara();
    }
    void poe(const char* coluna, const db::Value& valor) {
        // A column the dataset lacks is passed over in silence. The header must already be in
        // insert or edit, which executa() sees to before the first call.
        if (db::Field* f = n_.findField(coluna)) {
            f->setValue(valor);
        }
    }
    QString coluna(const char* nome) {
        const db::Field* f = n_.findField(nome);
        return f ? f->asString() : QString();
    }
    // Records a fault that does not stop the import. Besides being shown at the end, any line here
    // keeps the source file from being deleted.
    void problema(const char* linha) {
        problemas_ += QString::fromUtf8(linha) + QStringLiteral("\r\n");
    }
    // A leaf read twice: blank gives empty text, otherwise the text as it stands.
    QString texto(xmlNodePtr g, const char* nome) {
        grupoAtual_ = g;
        folhaAtual_ = QString::fromLatin1(nome);
        const QString t = folha(g, nome);
        return t.trimmed().isEmpty() ? QString() : folha(g, nome);
    }
    // A number of the file: blank gives 0; one that does not convert gives 0 and its problem line.
    double valor(xmlNodePtr g, const char* nome, const char* linha) {
        const QString t = texto(g, nome);
        if (t.isEmpty()) {
            return 0;
        }
        const std::optional<double> v = numero_xml(t);
        if (!v && linha) {
            problema(linha);
        }
        return v.value_or(0);
    }

    QString le_protocolo_cte_xml();
    QString le_chave_cte_xml();
    QString le_cnpj_emitente_cte_xml();
    int le_numero_cte_xml();
    QString le_serie_cte_xml();
    void confereAutenticidade(const QByteArray& bytes, const QString& arquivo);

    // Steps that executa() runs once the bill is accepted, with abreCadastroPessoa() as a helper
    // of cadastroTransportadora(). transportadora() writes the state naturezaOperacao() compares,
    // and valores() reads the nature; copia() comes last because it posts the header.
    void referenciada();
    void dadosTransportadora();
    void cadastroTransportadora();
    void abreCadastroPessoa(bool altera, int codigo);
    void transportadora();
    void naturezaOperacao();
    void identificacao();
    void valores();
    void icms();
    void copia(const QString& arquivo);

    Tfrmmov_nota_fiscal_compra& janela_;
    db::ClientDataSet& n_;
    // Has to live as long as the pointers into it, raiz_ among them.
    DocumentoXml xml_;
    xmlNodePtr raiz_ = nullptr;
    // The group and the leaf being read.
    xmlNodePtr grupoAtual_ = nullptr;
    QString folhaAtual_;
    // Lines that each end in a line break; empty means the import had nothing to report.
    QString problemas_;
    // Name from the file, used in the messages even when the register has another.
    QString nomeTransportadora_;
    DadosPessoaImportacao pessoa_;  // the carrier as the file gives it
    QString destino_;               // the stored copy
};

QString ImportacaoCte::le_protocolo_cte_xml() {
    // The protocol stands beside the CTe element, in protCTe, so a bill saved without its
    // authorisation stops here. The function shows its own message and answers blank text, on
    // which executa() clears the window.
    xmlNodePtr g = grupo(raiz_, "protCTe/infProt");
    const QString t = g ? texto(g, "nProt") : QString();
    if (t.trimmed().isEmpty()) {
        mostra_mensagem(QStringLiteral("Arquivo XML Inválido. O Sistema não Conseguiu Ler o Nº do "
                                       "Protocolo da Autorização da CTe.") +
                        QString::fromUtf8(kAbortada));
    }
    return t;
}

QString ImportacaoCte::le_chave_cte_xml() {
    xmlNodePtr g = grupo(raiz_, "protCTe/infProt");
    const QString t = g ? texto(g, "chCTe").trimmed() : QString();
    // The key names the stored copy: only 44 digits are taken.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
    if (!digitos.match(t).hasMatch()) {
        mostra_mensagem(
            QStringLiteral(
                "Arquivo XML Inválido. O Sistema não Conseguiu Ler a Chave de Acesso da CTe.") +
            QString::fromUtf8(kAbortada));
        return {};
    }
    // The formatted key goes to IDENTIFICACAO_ARQUIVO_XML and later names the stored file;
    // executa() strips it back to digits for CHAVE_ACESSO.
    return formata_chave_acesso(t);
}

QString ImportacaoCte::le_cnpj_emitente_cte_xml() {
    xmlNodePtr g = grupo(raiz_, "CTe/infCte/emit");
    // Only the CNPJ leaf is read, so an issuer that does not give one stops the import.
    const QString t = g ? texto(g, "CNPJ") : QString();
    if (t.trimmed().isEmpty()) {
        mostra_mensagem(
            QStringLiteral("O Sistema não Conseguiu Ler o CNPJ da Transportadora no Arquivo XML.") +
            QString::fromUtf8(kAbortada));
    }
    return t;
}

int ImportacaoCte::le_numero_cte_xml() {
    xmlNodePtr g = grupo(raiz_, "CTe/infCte/ide");
    bool ok = false;
    // `ok` stays false when the group is missing, and toInt() also clears it for text that is not
    // a number or does not fit an int. A number of 0 converts but is refused by the test below.
    const int numero = g ? texto(g, "nCT").trimmed().toInt(&ok) : 0;
    if (!ok || numero < 1) {
        mostra_mensagem(
            QStringLiteral("O Sistema não Conseguiu Ler o Número da Nota Fiscal no Arquivo XML.") +
            QString::fromUtf8(kAbortada));
        return 0;
    }
    return numero;
}

QString ImportacaoCte::le_serie_cte_xml() {
    xmlNodePtr g = grupo(raiz_, "CTe/infCte/ide");
    const QString t = g ? texto(g, "serie") : QString();
    // Only a blank series is refused; "0" is a series like any other.
    if (t.trimmed().isEmpty()) {
        mostra_mensagem(
            QStringLiteral("O Sistema não Conseguiu Ler a Série da Nota Fiscal no Arquivo XML.") +
            QString::fromUtf8(kAbortada));
    }
    return t;
}

// A bill nothing vouches for (its signature altered, missing or another's, a certificate of no
// trusted authority, a protocol about another key or digest) is no carrier's document: nothing
// more of it is taken, no person registered. The key kept is the signed one.
void ImportacaoCte::confereAutenticidade(const QByteArray& bytes, const QString& arquivo) {
    // Works on the bytes as they were read from the file, not on the tree or on the text stored in
    // ARQUIVO_XML.
    const fiscal::TVerificacaoAssinatura v =
        fiscal::verifica_documento_externo(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!v.Verificada()) {
        falha(QStringLiteral("O Arquivo XML ") + QDir::toNativeSeparators(arquivo) + QStringLiteral(" não pode ser Importado: ") +
              fiscal::motivo_documento_externo(v, "o CT-e") + QStringLiteral(".") + QString::fromUtf8(kAbortada));
    }
    // Replaces the two key columns that executa() had filled from the protocol group, so copia()
    // names the stored file after this key.
    const QString chave = QString::fromStdString(v.Chave);
    poe("IDENTIFICACAO_ARQUIVO_XML", db::Value(formata_chave_acesso(chave)));
    poe("CHAVE_ACESSO", db::Value(chave));
}

// Answers false when nothing was begun: the invoice is not in one of the two accepted modes, or no
// file was chosen. True means the bill was taken, even if problem lines were shown. Failures in
// between leave by Abort.
bool ImportacaoCte::executa(const QString& arquivo_dado) {
    const int modo = janela_.modo_inclusao();
    if (modo != 1 && modo != 2) {
        mostra_mensagem(QStringLiteral(
            "O Sistema Identificou que a Nota Fiscal já se Encontra Lançada no Sistema.\r\n\n"
            "Impossível Importar o Arquivo XML da Transportadora. A Importação será Abortada."));
        return false;
    }
    QString arquivo = arquivo_dado;
    // A blank path asks the user for a file, and giving up the choice leaves the window untouched.
    if (arquivo.trimmed().isEmpty()) {
        arquivo = ui::messageDriver().chooseFile(QStringLiteral("XML files (*.xml)|*.xml"));
        if (arquivo.isEmpty()) {
            return false;
        }
    }
    NotaFiscalCompra& nota = janela_.nota();
    // A row half typed in one of these three grids is dropped before the import begins;
    // referenciada() appends its own row to one of them.
    for (db::ClientDataSet* ds :
         {&nota.cdsit_nota_fiscal_compra, &nota.cdsit_nota_compra_referenciada,
          &nota.cdsit_nota_compra_legislacao}) {
        if (ds->state() == Estado::Insert || ds->state() == Estado::Edit) {
            ds->cancel();
        }
    }
    // The person's data are kept outside this object. They are emptied first, so that an import
    // which stops early does not leave the person of the one before.
    define_dados_pessoa_importacao({});
    problemas_.clear();
    if (n_.state() == Estado::Browse) {
        n_.edit();
    }

    // The size is known before a byte is read: a file past the documents' limit is refused unread.
    const ArquivoLido lido = le_arquivo_limitado(arquivo, static_cast<qint64>(fiscal::kTamanhoMaximoXML));
    // Up to here the header has taken nothing from the file, so an unreadable or malformed file
    // stops with Abort alone and the user's entries stay. The checks after the XML is stored go
    // through limpaPara() instead.
    if (!lido.ok()) {
        mostra_mensagem(QStringLiteral("Erro ao ler o arquivo xml ") + arquivo + QStringLiteral(": ") + lido.motivo());
        throw Abort();
    }
    const QByteArray& bytes = lido.dados;
    if (const QString erro = xml_.carrega(bytes); !erro.isEmpty()) {
        mostra_mensagem(erro);
        throw Abort();
    }
    raiz_ = xml_.raiz();
    // The whole file is kept in the header before it is checked; a failed check then clears it
    // with the rest.
    poe("ARQUIVO_XML", db::Value(QString::fromUtf8(bytes)));

    if (le_protocolo_cte_xml().trimmed().isEmpty()) {
        limpaPara();
    }
    const QString chave = le_chave_cte_xml();
    if (chave.isEmpty()) {
        limpaPara();
    }
    poe("IDENTIFICACAO_ARQUIVO_XML", db::Value(chave));
    poe("CHAVE_ACESSO", db::Value(extrai_somente_numeros(chave)));
    poe("TIPO_NOTA_FISCAL", db::Value(QStringLiteral("Conhecimento de Frete")));
    // With the code fields at hand the model goes in through their rules; otherwise the column is
    // written directly.
    if (forms::CodigosCabecalho* c = codigos(janela_)) {
        c->aplicaPadrao(QStringLiteral("modelo_documento_fiscal"), db::Value(QStringLiteral("57")));
    } else {
        poe("MODELO_DOCUMENTO_FISCAL", db::Value(QStringLiteral("57")));
    }

    const QString cnpj = le_cnpj_emitente_cte_xml();
    if (cnpj.trimmed().isEmpty()) {
        limpaPara();
    }
    // Written as read first and replaced by the formatted number once it is validated.
    poe("CNPJ_CPF_FORNECEDOR", db::Value(cnpj));
    if (!valida_formata_cpf_cnpj(cnpj)) {
        falha(QStringLiteral("CNPJ da Transportadora no Arquivo XML Inválido.") +
              QString::fromUtf8(kAbortada));
    }
    // valida_formata_cpf_cnpj() leaves its formatted result in this global, so it is copied at
    // once, before another call can change it.
    const QString cnpj_formatado = texto_retorno;
    poe("CNPJ_CPF_FORNECEDOR", db::Value(cnpj_formatado));
    const int fornecedor = busca_cadastro_pessoa_cnpj(cnpj_formatado);
    // A carrier that is not registered yet leaves the column null; cadastroTransportadora() then
    // offers to register it, and transportadora() looks it up again.
    poe("FORNECEDOR", fornecedor > 0 ? db::Value(fornecedor) : db::Value());
    pessoa_.cnpj_cpf = cnpj_formatado;
    define_dados_pessoa_importacao(pessoa_);

    const int numero = le_numero_cte_xml();
    if (numero < 1) {
        limpaPara();
    }
    poe("NUMERO_NOTA_FISCAL", db::Value(numero));
    const QString serie = le_serie_cte_xml();
    if (serie.trimmed().isEmpty()) {
        limpaPara();
    }
    poe("SERIE_NOTA_FISCAL", db::Value(serie));
    // A bill whose signature does not hold (altered, unsigned, signed by another than its
    // carrier) is no carrier's document: nothing more of it is taken, no person registered.
    confereAutenticidade(bytes, arquivo);
    // The bill is already entered: that entry is shown instead.
    if (fornecedor > 0 && janela_.verifica_nota_ja_lancada(fornecedor, numero, serie)) {
        // Stops without limpaPara(), because clearing the window would take away the entry that
        // has just been shown.
        throw Abort();
    }

    // From here on the order is fixed by what each step reads: the register is offered before the
    // carrier is loaded from it, the carrier's state precedes the nature, and the nature precedes
    // the PIS and COFINS of valores().
    referenciada();
    dadosTransportadora();
    cadastroTransportadora();
    transportadora();
    naturezaOperacao();
    // The nature's rule hides the tab when it cites nothing; the carried invoice is cited all the
    // same.
    if (!janela_.nota().cdsit_nota_compra_referenciada.isEmpty()) {
        janela_.mostraAba(Tfrmmov_nota_fiscal_compra::Aba::Referenciada, true);
    }
    identificacao();
    valores();
    icms();
    copia(arquivo);

    // What the file holds and the bill cannot is said once, whatever else follows.
    if (const QString aviso = fiscal::aviso_grupos_nao_guardados(
            fiscal::cte::ElementosNaoLidosCTe(
                std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))),
            arquivo);
        !aviso.isEmpty()) {
        mostra_mensagem(aviso);
    }
    // The source is deleted only when there is no problem line, the company's setting is "2" and
    // the file is not the stored copy itself.
    if (problemas_.isEmpty()) {
        // A file picked from the stored copies is that copy: it stays.
        if (empresa("APAGA_XML_IMPORT_NOTA_COMPRA") == QLatin1String("2") &&
            QFileInfo(arquivo).canonicalFilePath() != QFileInfo(destino_).canonicalFilePath()) {
            QFile::remove(arquivo);
        }
    } else {
        mostra_mensagem(
            QStringLiteral("O Sistema Encontrou Problemas ao Importar os Dados do:\r\r") +
            problemas_);
    }
    return true;
}

void ImportacaoCte::referenciada() {
    // Without a carried NF-e there is nothing to cite, and the referenced documents stay as they
    // are.
    const QString chave = chave_nfe_transportada(raiz_);
    if (chave.isEmpty()) {
        return;
    }
    db::ClientDataSet& r = janela_.nota().cdsit_nota_compra_referenciada;
    // The carried invoice is sought among the company's own sales first. Sales keep a file name,
    // the key followed by "-nfe.xml"; purchases keep the key with spaces, which the second query
    // removes before comparing.
    const LinhaCodigo venda = forms::le_linha_codigo(
        "SELECT NUMERO, SERIE, CLIENTE, NOME_CLIENTE, EMISSAO, TOTAL_NOTA FROM "
        "MOV_NOTA_FISCAL_VENDA "
        "WHERE EMPRESA = :EMPRESA AND IDENTIFICACAO_ARQUIVO_XML_NFE = :ARQUIVO",
        {{"EMPRESA", db::Value(empresa_atual)},
         {"ARQUIVO", db::Value(chave + QStringLiteral("-nfe.xml"))}});
    // A missing column and an empty result look alike: an empty Value comes back, so testing
    // NUMERO for at least 1 also tells whether a row was found.
    const auto de = [](const LinhaCodigo& l, const char* c) {
        const auto i = l.find(QString::fromLatin1(c));
        return i == l.end() ? db::Value() : i->second;
    };
    // Opens a row of the given kind, tied to the company and to this header's NUMERO. The caller
    // fills the rest and posts it.
    const auto linha = [&](const QString& tipo) {
        janela_.mostraAba(Tfrmmov_nota_fiscal_compra::Aba::Referenciada, true);
        escolhe_tipo_referenciada_compra(janela_, tipo);
        r.append();
        r.fieldByName("EMPRESA").setValue(empresa_atual);
        r.fieldByName("NUMERO").setValue(n_.fieldByName("NUMERO").value());
    };
    if (de(venda, "NUMERO").asInteger() >= 1) {
        linha(QStringLiteral("Venda"));
        r.fieldByName("SERIE_NOTA_FISCAL").setValue(de(venda, "SERIE"));
        r.fieldByName("NUMERO_NOTA_FISCAL").setValue(de(venda, "NUMERO"));
        for (const char* c : {"CLIENTE", "NOME_CLIENTE", "EMISSAO", "TOTAL_NOTA"}) {
            r.fieldByName(c).setValue(de(venda, c));
        }
        r.post();
        // A sale that matches ends the search, so the purchases are not consulted and one row at
        // most is added.
        return;
    }
    const LinhaCodigo compra = forms::le_linha_codigo(
        "SELECT N.NUMERO, N.FORNECEDOR, P.NOME, N.EMISSAO, N.TOTAL_NOTA FROM "
        "MOV_NOTA_FISCAL_COMPRA N "
        "LEFT OUTER JOIN CAD_PESSOA P ON P.CADASTRO = N.FORNECEDOR "
        "WHERE N.EMPRESA = :EMPRESA AND REPLACE(N.IDENTIFICACAO_ARQUIVO_XML, ' ', '') = :CHAVE",
        {{"EMPRESA", db::Value(empresa_atual)}, {"CHAVE", db::Value(chave)}});
    if (de(compra, "NUMERO").asInteger() >= 1) {
        linha(QStringLiteral("Compra"));
        if (QWidget* rg = janela_.campo(QStringLiteral("rgtipo_nota_fiscal_referenciada"))) {
            rg->setEnabled(false);
        }
        r.fieldByName("NUMERO_NOTA_FISCAL_COMPRA").setValue(de(compra, "NUMERO"));
        // The CLIENTE columns hold the other party whatever the kind; for a purchase that is its
        // supplier.
        r.fieldByName("CLIENTE").setValue(de(compra, "FORNECEDOR"));
        r.fieldByName("NOME_CLIENTE").setValue(de(compra, "NOME"));
        r.fieldByName("EMISSAO").setValue(de(compra, "EMISSAO"));
        r.fieldByName("TOTAL_NOTA").setValue(de(compra, "TOTAL_NOTA"));
        // The columns the purchase kind of the grid shows.
        for (const auto& [destino, origem] :
             {std::pair{"FORNECEDOR", "FORNECEDOR"}, std::pair{"NOME_FORNECEDOR", "NOME"},
              std::pair{"EMISSAO_C", "EMISSAO"}, std::pair{"TOTAL_NOTA_C", "TOTAL_NOTA"}}) {
            // These columns may be absent from the dataset, hence findField() and the test, where
            // fieldByName() served above.
            if (db::Field* f = r.findField(destino)) {
                f->setValue(de(compra, origem));
            }
        }
        r.post();
    }
}

void ImportacaoCte::dadosTransportadora() {
    const QString mensagem =
        QStringLiteral(
            "O Sistema Encontrou Problemas ao Ler os Dados da Transportadora no Arquivo XML.") +
        QString::fromUtf8(kAbortada);
    xmlNodePtr emitente = grupo(raiz_, "CTe/infCte/emit");
    // A missing issuer or address group stops the import, while a blank leaf inside them mostly
    // adds a problem line and lets it go on.
    if (!emitente) {
        falha(mensagem);
    }
    // A blank state registration, trade name, postal code or telephone is accepted without a
    // problem line.
    pessoa_.ie = texto(emitente, "IE");
    pessoa_.nome = texto(emitente, "xNome");
    if (pessoa_.nome.isEmpty()) {
        problema("- Razão Social / Nome da Transportadora no Arquivo XML.");
    }
    pessoa_.fantasia = texto(emitente, "xFant");
    nomeTransportadora_ = pessoa_.nome;
    define_dados_pessoa_importacao(pessoa_);
    xmlNodePtr ender = grupo(emitente, "enderEmit");
    if (!ender) {
        falha(mensagem);
    }
    // Stores the leaf even when it is blank, and reports it in that case.
    const auto obrigatorio = [&](QString& destino, const char* nome, const char* linha) {
        destino = texto(ender, nome);
        if (destino.isEmpty()) {
            problema(linha);
        }
    };
    obrigatorio(pessoa_.endereco, "xLgr", "- Endereço da Transportadora no Arquivo XML.");
    obrigatorio(pessoa_.numero, "nro", "- Nº do Endereço da Transportadora no Arquivo XML.");
    obrigatorio(pessoa_.bairro, "xBairro", "- Bairro da Transportadora no Arquivo XML.");
    // Blank or unconvertible text gives 0, which the test below reports.
    pessoa_.cidade = texto(ender, "cMun").trimmed().toInt();
    if (pessoa_.cidade < 1) {
        problema("- Cidade da Transportadora no Arquivo XML.");
    }
    const QString cep = texto(ender, "CEP");
    if (!cep.isEmpty()) {
        // "01310100" becomes "01.310-100". cadastroTransportadora() compares this text with the
        // registered one, so both need the same punctuation.
        pessoa_.cep =
            cep.mid(0, 2) + QLatin1Char('.') + cep.mid(2, 3) + QLatin1Char('-') + cep.mid(5, 3);
    }
    // An eleventh digit (mobile numbers) is not carried.
    const QString fone = texto(ender, "fone");
    if (!fone.isEmpty()) {
        // "1133445566" becomes "(11)3344-5566", which is also the form compared with the register.
        pessoa_.fone = QLatin1Char('(') + fone.mid(0, 2) + QLatin1Char(')') + fone.mid(2, 4) +
                       QLatin1Char('-') + fone.mid(6, 4);
    }
    define_dados_pessoa_importacao(pessoa_);
}

void ImportacaoCte::abreCadastroPessoa(bool altera, int codigo) {
    // A new registration has no code yet, so its caller passes 0.
    abre_cadastro_pessoa_importacao(altera ? ModoPessoaImportacao::AlteraTransportadora
                                           : ModoPessoaImportacao::CadastraTransportadora,
                                    codigo, false, &janela_);
}

void ImportacaoCte::cadastroTransportadora() {
    // A null FORNECEDOR reads as empty text and converts to 0, which leads to the offer to
    // register the carrier.
    const int codigo = coluna("FORNECEDOR").toInt();
    const PessoaCompra p = le_pessoa_compra(codigo);
    if (p.cadastro < 1) {
        if (mostra_confirmacao(
                QStringLiteral("O Sistema Detectou que a Transportadora ") + nomeTransportadora_ +
                QStringLiteral(
                    "\r\rNão se Encontra Cadastrado no Sistema. Desejas Efetuar o Cadastro "
                    "Automático da Transportadora, conforme no Arquivo XML ?"))) {
            abreCadastroPessoa(false, 0);
        }
        // Declining does not stop the import here; transportadora() does so when it finds no such
        // person.
        return;
    }
    QString diferencas;
    const auto difere = [&](bool diferente, const char* linha) {
        if (diferente) {
            diferencas += QString::fromUtf8(linha) + QStringLiteral("\r\n");
        }
    };
    // For this role flag "1" is the value that counts as not marked, so the person exists but is
    // not registered as a carrier.
    difere(p.tipo_transportadora == QLatin1String("1"),
           "- Falta Informar o Tipo de Pessoa (  ) Transportadora;");
    difere(p.nome != pessoa_.nome, "- Nome da Transportadora;");
    // These texts are compared exactly, so a difference in capitals or accents is enough to be
    // listed.
    difere(p.fantasia != pessoa_.fantasia, "- Fantasia da Transportadora;");
    // Compared by digits alone, because the register may hold punctuation that the file does not.
    difere(extrai_somente_numeros(p.ie_rg) != extrai_somente_numeros(pessoa_.ie),
           "- Inscrição Estadual da Transportadora;");
    difere(p.endereco != pessoa_.endereco, "- Endereço da Transportadora;");
    difere(p.numero_endereco != pessoa_.numero, "- Nº do Endereço da Transportadora;");
    difere(p.bairro != pessoa_.bairro, "- Bairro da Transportadora;");
    difere(p.cep != pessoa_.cep, "- Cep da Transportadora;");
    difere(p.fone_01 != pessoa_.fone, "- Fone da Transportadora;");
    difere(p.cidade != pessoa_.cidade, "- Cidade da Transportadora;");
    if (diferencas.isEmpty()) {
        return;
    }
    // Refusing keeps the register as it is, and the import goes on with the registered data.
    if (mostra_confirmacao(
            QStringLiteral("O Sistema Detectou que os Dados do Cadastro da Transportadora ") +
            nomeTransportadora_ +
            QStringLiteral("\rEstão Diferentes no Arquivo XMl, conforme Abaixo:\r\n\n") +
            diferencas +
            QStringLiteral("\rDesejas Alterar os Dados do Cadastro da Transportadora, conforme o "
                           "Arquivo XML ?"))) {
        abreCadastroPessoa(true, codigo);
    }
}

void ImportacaoCte::transportadora() {
    // Searched again by CNPJ instead of by the code in the header, since the person may have been
    // registered a moment ago.
    const PessoaCompra p =
        le_pessoa_compra(busca_cadastro_pessoa_cnpj(coluna("CNPJ_CPF_FORNECEDOR")));
    // Also the end of the road for a carrier whose registration was declined or given up.
    if (!p.fornecedor_ou_transportadora()) {
        falha(QStringLiteral("O Sistema Detectou que a Transportadora ") + nomeTransportadora_ +
              QStringLiteral("\r\n\nNão foi Cadastrado no Sistema. A Importação será Abortada."));
    }
    // Keeps blank text out of the header: an empty register field is written as null.
    const auto texto_ou_nulo = [](const QString& t) {
        return t.isEmpty() ? db::Value() : db::Value(t);
    };
    // The header receives what the register holds, not what the file says, so the corrections
    // accepted just before are already in it.
    poe("FORNECEDOR", db::Value(p.cadastro));
    poe("NOME_FORNECEDOR", texto_ou_nulo(p.nome));
    poe("CNPJ_CPF_FORNECEDOR", texto_ou_nulo(p.cnpj_cpf));
    poe("IE_RG_FORNECEDOR", texto_ou_nulo(p.ie_rg));
    poe("FONE_01_FORNECEDOR", texto_ou_nulo(p.fone_01));
    poe("ENDERECO_FORNECEDOR", texto_ou_nulo(p.endereco));
    poe("NUMERO_ENDERECO_FORNECEDOR", texto_ou_nulo(p.numero_endereco));
    poe("BAIRRO_FORNECEDOR", texto_ou_nulo(p.bairro));
    poe("CIDADE_FORNECEDOR", texto_ou_nulo(p.nome_cidade));
    poe("ESTADO_FORNECEDOR", texto_ou_nulo(p.estado));
    poe("CODIGO_ESTADO_FORNECEDOR", p.codigo_estado > 0 ? db::Value(p.codigo_estado) : db::Value());
}

void ImportacaoCte::naturezaOperacao() {
    // Compares the company's state with the one transportadora() has just written: the same state
    // takes the internal CFOP, another state the external one.
    const bool mesmo_estado = empresa("ESTADO") == coluna("ESTADO_FORNECEDOR");
    const QString cfop =
        empresa(mesmo_estado ? "CFOP_COMPRA_INTERNA" : "CFOP_COMPRA_EXTERNA").trimmed();
    // Without a default in the company's settings, the nature already in the header is left alone.
    if (cfop.isEmpty()) {
        return;
    }
    forms::CodigosCabecalho* c = codigos(janela_);
    const forms::MembroCodigo* m = c ? c->membro(QStringLiteral("natureza_operacao")) : nullptr;
    // Applied through the code's own rules, which may hide the referenced tab; executa() shows it
    // again when a document is cited.
    if (m) {
        c->aplica(*m, db::Value(cfop), true);
    } else {
        poe("NATUREZA_OPERACAO", db::Value(cfop));
    }
}

void ImportacaoCte::identificacao() {
    xmlNodePtr ide = grupo(raiz_, "CTe/infCte/ide");
    if (!ide) {
        falha(QStringLiteral("O Sistema Encontrou Problemas ao Ler os Dados da Identificação da "
                             "CTe no Arquivo XML.") +
              QString::fromUtf8(kAbortada));
    }
    for (const LocalCte& l : kLocaisCte) {
        const QString t = texto(ide, l.folha);
        // Starts out null, which is what a blank leaf stores.
        db::Value v;
        if (!t.isEmpty()) {
            bool ok = true;
            const int codigo = l.codigo ? t.trimmed().toInt(&ok) : 0;
            // Text columns take the leaf as it is. A code that does not convert becomes null and
            // is reported by the general check below.
            v = !l.codigo ? db::Value(t) : ok ? db::Value(codigo) : db::Value();
            // A code the company has no city for would fail the save: the field stays empty
            // for the user to choose the city through its lookup, and the code is told.
            if (l.codigo && ok && forms::le_linha_codigo("SELECT CADASTRO FROM CAD_CIDADE WHERE CADASTRO = :CADASTRO",
                                                          {{"CADASTRO", db::Value(codigo)}})
                                        .empty()) {
                poe(l.coluna, db::Value());
                // The problem line loses its full stop and gains the code, ending in "não
                // cadastrado no sistema: 1234567." for instance.
                problemas_ += QString::fromUtf8(l.problema).chopped(1) + QStringLiteral(" não cadastrado no sistema: ") +
                              QString::number(codigo) + QStringLiteral(".\r\n");
                // Skips the general check, which would report the same empty column a second time.
                continue;
            }
        }
        poe(l.coluna, v);
        // Reads the column back instead of testing the leaf, so blank, unconvertible and unstored
        // values are all reported here.
        if (coluna(l.coluna).isEmpty()) {
            problema(l.problema);
        }
    }
    const QString dh = texto(ide, "dhEmi");
    // Characters 0-3, 5-6 and 8-9 are year, month and day. The time and its zone offset are
    // dropped, so the day stays the one the issuer wrote. Text that forms no real date gives an
    // invalid QDate and a problem line.
    const QDate emissao = dh.isEmpty()
                              ? QDate()
                              : QDate::fromString(dh.mid(8, 2) + QLatin1Char('/') + dh.mid(5, 2) +
                                                      QLatin1Char('/') + dh.mid(0, 4),
                                                  QStringLiteral("dd/MM/yyyy"));
    poe("EMISSAO", emissao.isValid() ? db::Value(emissao) : db::Value());
    if (!emissao.isValid()) {
        problema("- Data da Emissão da Nota Fiscal no Arquivo XML.");
    }
}

void ImportacaoCte::valores() {
    xmlNodePtr v = grupo(raiz_, "CTe/infCte/vPrest");
    if (!v) {
        falha(
            QStringLiteral(
                "O Sistema Encontrou Problemas ao Ler os Dados dos Totais da CTe no Arquivo XML.") +
            QString::fromUtf8(kAbortada));
    }
    const double total = valor(v, "vTPrest", "- Valor do Frete da Nota Fiscal no Arquivo XML.");
    // The value of the service becomes the invoice's total and, below, the base of PIS and COFINS.
    poe("TOTAL_NOTA", db::Value(total));

    // Reads the nature that is in the header now, so naturezaOperacao() has to run before.
    const LinhaCodigo natureza = forms::le_linha_codigo(
        "SELECT GERA_CREDITO_DEBITO_PIS, GERA_CREDITO_DEBITO_COFINS FROM CAD_NATUREZA_OPERACAO "
        "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
        {{"EMPRESA", db::Value(empresa_atual)},
         {"CADASTRO", db::Value(coluna("NATUREZA_OPERACAO"))}});
    struct Credito {
        const char *gera, *aliquota, *base, *valor;
    };
    for (const Credito& c :
         {Credito{"GERA_CREDITO_DEBITO_PIS", "ALIQUOTA_PIS", "BASE_PIS", "VALOR_PIS"},
          Credito{"GERA_CREDITO_DEBITO_COFINS", "ALIQUOTA_COFINS", "BASE_COFINS",
                  "VALOR_COFINS"}}) {
        // The rates come from the company's record and not from the file; a missing column counts
        // as 0.
        const db::Field* aliquota = dm->qryempresa.findField(c.aliquota);
        const double taxa = aliquota ? aliquota->asFloat() : 0;
        // Both conditions are needed, credit by the nature and a positive rate. A total of 1000 at
        // 1,65 % then gives a base of 1000 and a value of 16,50.
        if (coluna_linha(natureza, c.gera) == QLatin1String("2") && taxa > 0) {
            poe(c.base, db::Value(total));
            poe(c.valor, db::Value(arredonda_valor(taxa * total / 100, 2)));
        }
    }
}

void ImportacaoCte::icms() {
    xmlNodePtr icms = grupo(raiz_, "CTe/infCte/imp/ICMS");
    if (!icms) {
        falha(QStringLiteral(
                  "O Sistema Encontrou Problemas ao Ler os Dados do ICMS da CTe no Arquivo XML.") +
              QString::fromUtf8(kAbortada));
    }
    xmlNodePtr g = nullptr;
    for (const char* nome : kGruposIcms) {
        // The first name of the list that exists wins and the rest are not looked at.
        if ((g = filho(icms, nome))) {
            break;
        }
    }
    if (!g) {
        for (const char* c : {"ALIQUOTA_ICMS", "BASE_ICMS", "VALOR_ICMS"}) {
            poe(c, db::Value(0.0));
        }
        return;
    }
    poe("ALIQUOTA_ICMS", db::Value(valor(g, "pICMS", "- Alíquota do ICMS no Arquivo XML.")));
    poe("BASE_ICMS", db::Value(valor(g, "vBC", "- Base do ICMS no Arquivo XML.")));
    poe("VALOR_ICMS", db::Value(valor(g, "vICMS", "- Valor do ICMS no Arquivo XML.")));
    const QString cst = texto(g, "CST").trimmed();
    if (!cst.isEmpty()) {
        // The file gives two digits and the register of ICMS codes is searched with three, so "20"
        // is looked up as "020".
        const QString tributo = QStringLiteral("0") + cst;
        poe("TRIBUTO_ICMS", db::Value(tributo));
        const LinhaCodigo t = forms::le_linha_codigo(
            "SELECT DESCRICAO FROM CAD_TRIBUTO_ICMS WHERE CADASTRO = :CADASTRO",
            {{"CADASTRO", db::Value(tributo)}});
        // The query selects a single column, so the first entry is the description. An unknown
        // code keeps its number and leaves the description null.
        poe("DESCRICAO_TRIBUTO_ICMS", t.empty() ? db::Value() : t.begin()->second);
    }
    // The other state's values replace the former when the file has them (failures pass silently).
    for (const auto& [folha_uf, destino] :
         {std::pair{"vBCOutraUF", "BASE_ICMS"}, std::pair{"pICMSOutraUF", "ALIQUOTA_ICMS"},
          std::pair{"vICMSOutraUF", "VALOR_ICMS"}}) {
        // Under ICMSOutraUF the ordinary leaves do not exist and were read as 0 above, so these
        // are the ones that fill the three columns. A blank or unconvertible leaf keeps the value
        // already written.
        const QString t = texto(g, folha_uf);
        if (const std::optional<double> v = t.isEmpty() ? std::nullopt : numero_xml(t)) {
            poe(destino, db::Value(*v));
        }
    }
}

void ImportacaoCte::copia(const QString& arquivo) {
    // Posts what the steps have gathered and reopens the header at once, so the user can go on
    // editing it.
    n_.post();
    n_.edit();
    const QString chave = coluna("IDENTIFICACAO_ARQUIVO_XML");
    const QString fornecedor = coluna("FORNECEDOR");
    // The offsets fit a key kept with a space after its first four digits: "3524 01..." gives "24"
    // and "01", that is the folder "2401", the year and month inside the key. The call must come
    // first, as the path below is built from diretorio_xml_compra.
    cria_diretorio_xml_compra(fornecedor, chave.mid(2, 2) + chave.mid(5, 2));
    const QString destino =
        diretorio_xml_compra + QLatin1Char('/') + chave + QStringLiteral(".xml");
    // Kept for executa(), which must not delete the source when it is this very file.
    destino_ = destino;
    try {
        // Avoids copying a file onto itself. Qt gives an empty canonical path for a file that does
        // not exist, so a first import always counts as different.
        if (QFileInfo(arquivo).canonicalFilePath() != QFileInfo(destino).canonicalFilePath()) {
            copia_arquivo(arquivo, destino, false, false);
        }
    } catch (const std::runtime_error&) {
        // Told below: the copy is not there.
    }
    // What decides is whether the file is there, not whether the copy reported an error.
    if (!QFileInfo(destino).isFile()) {
        falha(QStringLiteral("O Sistema não Conseguiu Salvar o Arquivo XML da Transportadora no "
                             "Diretório \r\n\n") +
              diretorio_xml_compra + QStringLiteral("\r\n\nA Importação será Abortada."));
    }
}

// The outer join keeps a city whose country is not registered.
const char* const kSqlCidadeCte =
    "SELECT CI.CADASTRO, CI.NOME, CI.ESTADO, CI.PAIS, PA.NOME NOME_PAIS FROM CAD_CIDADE CI "
    "LEFT OUTER JOIN CAD_PAIS PA ON PA.CADASTRO = CI.PAIS WHERE CI.CADASTRO = :CADASTRO";

// Where the service starts and ends: code, name and state of each.
const std::vector<forms::MembroCodigo>& membros_cidades() {
    // Built once, on the first call, and shared from then on.
    static const std::vector<forms::MembroCodigo> membros = [] {
        std::vector<forms::MembroCodigo> l;
        for (const auto& [nome, campo, nome_cidade, estado] :
             {std::tuple{"cidade_origem", "CIDADE_INICIO_CTE", "NOME_CIDADE_INICIO_CTE",
                         "ESTADO_INICIO_CTE"},
              std::tuple{"cidade_destino", "CIDADE_FIM_CTE", "NOME_CIDADE_FIM_CTE",
                         "ESTADO_FIM_CTE"}}) {
            forms::MembroCodigo m = forms::MembroCodigo::de(nome, campo, kSqlCidadeCte);
            m.semente = nome_cidade;
            m.consulta = "frmcons_cidade";
            m.cadastro = "frmcad_cidade";
            // Pairs of header column and query column: choosing a city also writes its name and
            // its state.
            m.preenche = {{nome_cidade, "NOME"}, {estado, "ESTADO"}};
            l.push_back(m);
        }
        return l;
    }();
    return membros;
}

}  // namespace importacao_cte

void liga_cidades_cte_compra(Tfrmmov_nota_fiscal_compra& janela) {
    // A second set of code fields over the same header. Its own object name keeps it apart from
    // "cabecalho_nota_compra", the one codigos() looks for.
    auto* c = new forms::CodigosCabecalho(
        &janela, janela.nota().cdsnota_fiscal_compra,
        [&janela] { return janela.emEdicao() && permite_gravar_tela; },
        QStringLiteral("frmmov_nota_fiscal_compra"));
    c->setObjectName(QStringLiteral("cidades_cte_compra"));
    c->instala(importacao_cte::membros_cidades());
    // Names and states come from the city chosen.
    for (const char* nome : {"edtnome_cidade_origem", "edtestado_origem",
                             "edtnome_cidade_destino", "edtestado_destino"}) {
        // A field that has no binding in the window is passed over.
        if (ui::LigacaoCampo* l = janela.ligacao(QString::fromLatin1(nome))) {
            l->defineSomenteLeitura(true);
        }
    }
}

bool importa_xml_cte(Tfrmmov_nota_fiscal_compra& janela, const QString& arquivo) {
    // A new object for each call, so that the tree and the problem lines of one import never reach
    // the next.
    importacao_cte::ImportacaoCte importacao(janela);
    return importacao.executa(arquivo);
}

QString le_chave_nfe_transportada_cte(const QByteArray& xml) {
    importacao_cte::DocumentoXml documento;
    // Needs no window. XML that does not parse and a bill without a carried NF-e give the same
    // empty answer, so the caller cannot tell them apart.
    if (!documento.carrega(xml).isEmpty()) {
        return {};
    }
    return importacao_cte::chave_nfe_transportada(documento.raiz());
}

}  // namespace zx
