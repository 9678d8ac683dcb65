// The supplier NF-e import of the purchase invoice window.

#include "purchasing/importacao_nfe_compra.h"
#include "purchasing/pessoa_importacao_compra.h"

#include "common/arquivo_limitado.h"
#include "fiscal/xml/leitor.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/cnpj_cpf.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/config/autenticidade_documento.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/xml/conversao.h"
#include "forms/codigos_cabecalho.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/error.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/message_driver.h"
#include "purchasing/calculos_item_compra.h"
#include "purchasing/itens_nota_compra.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "purchasing/calculo_preco_venda_compra.h"
#include "registrations/consultas/busca_produto.h"
#include "registrations/produtos/cadastro_produto.h"
#include "registrations/produtos/relacionamento_xml.h"

#include <QDir>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace zx {

namespace {

using forms::LinhaCodigo;
using forms::coluna_linha;

// Both forms trim, so an element holding only blanks counts as empty in the tests that follow.
QString txt(const std::string& s) { return QString::fromStdString(s).trimmed(); }
// The length is passed because a string view need not end in a null character.
QString txt(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).trimmed(); }
// A state registration as the registration keeps it: "ISENTO" (the document's word for an exempt
// person) stays a word, any other is its digits; stripped, an exempt person came in with none.
QString ie_documento(const QString& ie) {
    // "isenta" and "Isento" both become "ISENTO"; "123.456.789" becomes "123456789"; an empty
    // registration stays empty.
    const QString t = ie.trimmed().toUpper();
    return t == QLatin1String("ISENTO") || t == QLatin1String("ISENTA") ? QStringLiteral("ISENTO") : somente_numeros(t);
}
// Two registrations compared: an exempt person stored as "ISENTO" and a document that carries no
// number for it (an exempt recipient has none in the file) are the same person.
bool mesma_ie(const QString& a, const QString& b) {
    // Each side is reduced to its digits, with exemption reduced to nothing. "ISENTO" against an
    // empty text is therefore equal, and so is "12.345" against "12345".
    const auto numero = [](const QString& ie) {
        const QString t = ie_documento(ie);
        return t == QLatin1String("ISENTO") ? QString() : t;
    };
    return numero(a) == numero(b);
}

// The document's fixed-point values pass as the text the field would be typed with.
double valor(fiscal::Currency c, int casas = 2) { return QString::fromStdString(c.Formata(casas)).toDouble(); }
// Going through the decimal text gives the double nearest to the printed figure, without the
// digits beyond `casas`. The number of decimals has no default here, so each caller states it.
double valor(double d, int casas) { return QString::fromStdString(fiscal::FormataDouble(d, casas)).toDouble(); }

// The city a document names (`<xMun>` and `<UF>`; a carrier's group has no city code): as the
// registration writes it, else the one city of the state whose name reads the same without
// accents and in capitals, as documents write it ("SAO PAULO" for "São Paulo").
int codigo_cidade_documento(const QString& nome, const QString& estado) {
    // The registration's own spelling is tried first; the slower reading of the state's cities
    // below runs only when that finds nothing.
    if (const int codigo = obtem_codigo_cidade(nome, estado); codigo > 0) {
        return codigo;
    }
    const auto comparavel = [](const QString& t) { return remove_acentos(t.trimmed()).toUpper(); };
    const QString procurado = comparavel(nome);
    // A blank name would match nothing useful, so it answers 0 before the query.
    if (procurado.isEmpty()) {
        return 0;
    }
    // Accents and case are compared here and not in the SQL, so the cities of the state are read
    // one by one.
    db::Statement st(dm->Firebird, "SELECT CADASTRO, NOME FROM CAD_CIDADE WHERE ESTADO = :ESTADO");
    st.param("ESTADO") = estado.trimmed().toUpper();
    st.execute();
    int achada = 0;
    int iguais = 0;
    while (st.next()) {
        if (comparavel(st.field(1).asString()) == procurado) {
            achada = st.field(0).asInteger();
            ++iguais;
        }
    }
    // Two cities of the state that read the same are ambiguous: 0 is returned instead of the last
    // one found.
    return iguais == 1 ? achada : 0;
}

// The sale price a product registered from a line starts with: the supplier's unit price, or the
// line's landed unit cost (its shares of freight, expenses, IPI and ST added, its discount taken
// off, as the product's cost will be) rounded up to the cent when that is higher. A product is
// never offered for sale below what it cost.
QString preco_venda_proposto(const fiscal::TDetCollectionItem& d) {
    const fiscal::TProd& p = d.prod;
    const double unitario = valor(p.vUnCom, 6);
    const double qCom = valor(p.qCom, 4);
    // Without a quantity above zero there is nothing to divide the line's amounts by, so the
    // supplier's price is proposed as it stands.
    if (!(qCom > 0)) {
        return QString::fromStdString(fiscal::FormataDouble(p.vUnCom, 6));
    }
    // The document gives freight, taxes and discount for the whole line, while the cost is per
    // unit: 5.00 of freight over 10 units enters as 0.5.
    const auto porUnidade = [&](fiscal::Currency c) { return arredonda_valor(valor(c, 4) / qCom, 6); };
    compras::ItemCustoCompra c;
    c.valor = unitario;
    c.quantidade = qCom;
    c.total = valor(p.vProd);
    c.frete = porUnidade(p.vFrete);
    c.despesa = porUnidade(p.vOutro + p.vSeg);
    c.ipi = porUnidade(d.imposto.IPI.vIPI);
    c.substituicao = porUnidade(d.imposto.ICMS.vICMSST);
    c.desconto_nota = porUnidade(p.vDesc);
    const double custo = compras::custo_item_compra(c);
    // When the additions do not raise the cost above the supplier's price, that price is kept with
    // its six decimals; only a higher cost is rounded to cents.
    if (!(custo > unitario)) {
        return QString::fromStdString(fiscal::FormataDouble(p.vUnCom, 6));
    }
    // Rounds up to the cent: 10.1234 becomes 1012.34, then 1013, then "10.13". The small amount
    // taken off first keeps a cost of exactly 10.12, held in binary as a hair more than 1012
    // cents, from turning into 10.13.
    return QString::number(std::ceil(custo * 100 - 1e-6) / 100, 'f', 2);
}

// A person's column of the invoice: empty as null, as the window leaves a field never filled.
db::Value textoOuNulo(const QString& v) { return v.isEmpty() ? db::Value() : db::Value(v); }
// Zero and negative codes are stored as null, so no column refers to a record numbered 0.
db::Value codigoOuNulo(int v) { return v > 0 ? db::Value(v) : db::Value(); }

// The two persons of the document the invoice names: its columns share the prefix.
struct PapelPessoa {
    // True reads the document's issuer group, false its recipient group. The flag also decides the
    // duplicate check, the tax regime comparison and how the city is stored.
    bool remetente;
    const char* coluna;  // FORNECEDOR or DESTINATARIO, and the suffix of its columns
    const char* nome;    // as the messages name it
};
// The second member is appended to a prefix to name a column: "NOME_" with "FORNECEDOR" gives
// NOME_FORNECEDOR. The text must therefore match the suffix used in the dataset.
const PapelPessoa kRemetente{true, "FORNECEDOR", "Remetente"};
const PapelPessoa kDestinatario{false, "DESTINATARIO", "Destinatário"};

// These globals carry the current line's data to the product search and the relation window. They
// are emptied before the run, after each line and when the import stops, so that no line inherits
// the data of the one before. A global added for the line in itens() belongs in this list too.
void limpaDadosItem() {
    codigo_produto_xml_importado.clear();
    codigo_barra_produto_xml_importado.clear();
    descricao_produto_xml_importado.clear();
    unidade_produto_xml_importado.clear();
    ncm_produto_xml_importado.clear();
    cest_produto_xml_importado.clear();
    informacao_adicional_produto_xml_importado.clear();
    origem_produto_xml_importado.clear();
    cst_icms_produto_xml_importado.clear();
    cst_pis_produto_xml_importado.clear();
    cst_cofins_produto_xml_importado.clear();
    cst_ipi_produto_xml_importado.clear();
    natureza_operacao_nota_importada.clear();
    preco_unitario_item_xml.clear();
    cfop_item_importacao_xml.clear();
}

// One tax-code table's row for a code: its conversion code and that code's description.
struct Conversao {
    // The description travels with the code because the invoice line stores both.
    QString codigo, descricao;
};
Conversao abre_tributo(const char* tabela, const char* tabela_conversao, const QString& codigo) {
    // Table names cannot be bound as parameters, so they are put into the text; they come from the
    // literals in converteTributos, while the code taken from the document is bound.
    const QString sql = QStringLiteral("SELECT T.CADASTRO, T.DESCRICAO, T.CONVERSAO, C.DESCRICAO AS CONVERSAO_DESCRICAO FROM %1 T "
                                       "LEFT OUTER JOIN %2 C ON C.CADASTRO = T.CONVERSAO WHERE T.CADASTRO = :CADASTRO")
                            .arg(QLatin1String(tabela), QLatin1String(tabela_conversao));
    // Kept in a variable because constData() points into it and must stay valid for the call
    // below.
    const QByteArray s = sql.toLatin1();
    const LinhaCodigo l = forms::le_linha_codigo(s.constData(), {{"CADASTRO", db::Value(codigo)}});
    return {coluna_linha(l, "CONVERSAO").trimmed(), coluna_linha(l, "CONVERSAO_DESCRICAO")};
}

// What of the registered person differs from the document; empty when nothing does.
QString diferencasPessoa(const PessoaCompra& p, const DadosPessoaImportacao& d, bool remetente) {
    // Each difference adds one line of text, and the callers only ask whether the result is empty.
    // The document's side arrives in capitals from verificaPessoa, which is why just the
    // registered side is converted here.
    QString dif;
    // A supplier flag of "1" counts as a missing role, so a person otherwise equal to the document
    // still goes to the registration window.
    if (p.tipo_fornecedor == QLatin1String("1")) {
        dif += QStringLiteral("- Falta Informar o Tipo de Pessoa (  ) Fornecedor;\n");
    }
    // Names are compared only when the company's parameter asks for it; address, registration,
    // phone and city are compared regardless.
    if (verifica_parametro_empresa(QStringLiteral("VALIDA_NOMES_IMPORTACAO_COMPRA"))) {
        if (p.nome.toUpper() != d.nome) dif += QStringLiteral("- Nome;\n");
        if (p.fantasia.toUpper() != d.fantasia) dif += QStringLiteral("- Fantasia;\n");
    }
    if (!mesma_ie(p.ie_rg, d.ie)) dif += QStringLiteral("- Inscrição Estadual;\n");
    if (p.endereco.toUpper() != d.endereco) dif += QStringLiteral("- Endereço;\n");
    if (p.numero_endereco != d.numero) dif += QStringLiteral("- Nº do Endereço;\n");
    if (p.complemento.toUpper() != d.complemento) dif += QStringLiteral("- Complemento;\n");
    if (p.bairro.toUpper() != d.bairro) dif += QStringLiteral("- Bairro;\n");
    if (p.cep != d.cep) dif += QStringLiteral("- Cep;\n");
    // Spaces are removed from the stored phone, so the same number typed with a space after the
    // area code is no difference.
    if (QString(p.fone_01).remove(QLatin1Char(' ')) != d.fone) dif += QStringLiteral("- Fone do Fornecedor;\n");
    if (p.cidade != d.cidade) dif += QStringLiteral("- Cidade;\n");
    if (remetente) {
        // Regime 3 expects "Lucro Real ou Presumido" and any other value "Simples Nacional". The
        // recipient is left out, since its regime is not taken from the document.
        const QString esperado = d.regime_tributario == 3 ? QStringLiteral("Lucro Real ou Presumido")
                                                         : QStringLiteral("Simples Nacional");
        if (p.enquadramento_tributario != esperado) dif += QStringLiteral("- Enquadramento Tributário;\n");
    }
    return dif;
}

// One run of the import. executa() drives the steps in a fixed order: the file is read and
// verified, the header filled, the persons found or registered, the lines matched to products, the
// copy stored. A failure that ends the run throws Parar through aborta(); one the user can mend
// later goes to problemas_ and the run continues. Steps talk to each other through the header
// dataset, so a step may need fields an earlier one has set. The persons registered on the way are
// remembered, so that a stopped run can remove them.
class ImportacaoNFe {
public:
    explicit ImportacaoNFe(Tfrmmov_nota_fiscal_compra& janela)
        : janela_(janela), nota_(janela.nota().cdsnota_fiscal_compra), item_(janela.nota().cdsit_nota_fiscal_compra) {
        // Stays null when the window has no direct child of that name; restaura() and
        // regraCabecalho() test for it.
        cabecalho_ = janela.findChild<forms::CodigosCabecalho*>(QStringLiteral("cabecalho_nota_compra"),
                                                                Qt::FindDirectChildrenOnly);
    }

    bool executa(QString arquivo);

private:
    struct Parar {};  // the import ends here; what the user must know was shown

    void limpar() { janela_.btnlimparClick(); }
    // The window is cleared first, then the message shown, then the run left by exception, so no
    // line after a call to this is reached. An empty message stops silently, for a case where the
    // user has just chosen to stop.
    [[noreturn]] void aborta(const QString& mensagem, bool limpa = true) {
        if (limpa) {
            limpar();
        }
        if (!mensagem.isEmpty()) {
            mostra_mensagem(mensagem);
        }
        throw Parar{};
    }
    // Writes to the current header record, which must be in edit. That is why steps that follow a
    // registration window check the state again.
    void poe(const char* campo, const db::Value& v) { nota_.fieldByName(campo).setValue(v); }
    void poeTexto(const char* campo, const QString& v) { poe(campo, db::Value(v)); }
    void poeItem(const char* campo, const db::Value& v) { item_.fieldByName(campo).setValue(v); }
    void restaura() {
        if (cabecalho_) {
            cabecalho_->restaura();
        }
    }
    // With the header helper present the code goes through its aplicaPadrao; without it, only the
    // field named by `membro` is written. An empty code is passed to the helper as null.
    void regraCabecalho(const char* membro, const QString& codigo) {
        if (cabecalho_) {
            cabecalho_->aplicaPadrao(QString::fromLatin1(membro), codigo.isEmpty() ? db::Value() : db::Value(codigo));
        } else {
            poeTexto(membro, codigo);
        }
    }

    void confereAutenticidade(const QByteArray& bytes, const QString& arquivo);
    void totaisXml();
    void identificacao(const QString& xml);
    void indicadorPagamento();
    void pessoa(const PapelPessoa& papel);
    void naturezaPadrao();
    // A line cannot be stored without its nature: the import stops before matching any line
    // rather than end in the base's refusal at the save.
    void exigeNatureza(const QString& natureza) {
        // Tested once for the header and again for each line in preencheItem, because a line may
        // take its nature from the product.
        if (natureza.trimmed().isEmpty()) {
            aborta(QStringLiteral("Natureza da Operação não Informada.\r\n\nInforme a Natureza da Nota Fiscal antes de "
                                  "importar o arquivo XML, ou a \"CFOP Interna\" e a \"CFOP Externa\" da \"Natureza de "
                                  "Operação de Importação de XML de Compra\" em \"1.13.6 - Configurações do Sistema\" "
                                  "(Compras → Geral - 02).\r\n\nA Importação será Abortada."));
        }
    }
    void totaisLancados();
    void transportadora();
    void modalidadeFrete();
    void volumes();
    void planoCentro();

    // Persons: supplier (remetente) and recipient.
    QString confereNumeroPessoa(const std::string& documento, const PapelPessoa& papel);  // its digits
    int localizaPessoa(const std::string& documento, const PapelPessoa& papel);
    int verificaPessoa(int codigo, const PapelPessoa& papel);

    void itens();
    bool relacionaProduto();
    bool buscaCodigoFornecedor(int fornecedor, const QString& codigo);
    void preencheItem(const fiscal::TDetCollectionItem& d, int posicao);
    void converteTributos(const fiscal::TDetCollectionItem& d);
    void colunasXml(const fiscal::TDetCollectionItem& d);

    bool copiaXml(const QString& arquivo);
    // The persons this import registered (the registration window saves by itself), removed
    // again when the import does not go through: an aborted import leaves nobody registered.
    void registrouPessoa(int codigo) {
        // A code of zero means nobody was registered, so there is nothing to undo.
        if (codigo > 0) {
            registradas_.push_back(codigo);
        }
    }
    void desfazPessoasRegistradas();
    // The issuer's lines carry the Simples Nacional codes (CSOSN): CRT 1, and the MEI's CRT 4.
    bool simplesNacional() const {
        // Decides which tax-code table a line is looked up in and which code the product relation
        // receives.
        return nfe_->emit.CRT == fiscal::rtSimplesNacional || nfe_->emit.CRT == fiscal::rtSimplesNacionalMEI;
    }

    Tfrmmov_nota_fiscal_compra& janela_;
    // References into the window's own invoice, so the window has to outlive this object.
    db::ClientDataSet& nota_;
    db::ClientDataSet& item_;
    forms::CodigosCabecalho* cabecalho_ = nullptr;
    // Owns the documents read from the file; nfe_ points into it and is valid only until the list
    // is cleared or this object ends.
    fiscal::TZxNFe componente_;
    fiscal::TNFe* nfe_ = nullptr;
    // Failures that did not stop the run. They are shown together at the end and make executa()
    // answer false, although the invoice stays in the window.
    QStringList problemas_;
    QString cnpjAvulsa_;
    // Keyed by table and code together, so a code that exists in several tables is kept once for
    // each.
    std::map<QString, Conversao> conversoes_;  // the tax-code tables do not change during a run
    // The supplier's own codes (trimmed) and the products they name, read once: searching them
    // line by line reads every product of the company for each line. Forgotten when the user
    // relates an item, which may register a code.
    std::optional<std::map<QString, std::set<int>>> codigosFornecedor_;
    // The supplier whose codes codigosFornecedor_ holds; another supplier makes the list be read
    // again.
    int fornecedorCodigos_ = 0;
    std::vector<int> registradas_;
    QString chaveAssinada_;  // the access key of the signed Id
    QString aviso_;          // the groups of the file the invoice does not keep
};

// True means the invoice came in with nothing to report. False covers a refusal, a cancelled
// dialog, a stopped run and also an invoice that is in the window with problems listed, so the
// caller cannot read false as an empty window.
bool ImportacaoNFe::executa(QString arquivo) {
    limpaDadosItem();
    problemas_.clear();
    aviso_.clear();
    componente_.NotasFiscais.Clear();
    // Refused before anything is touched: both tests come ahead of the first change to a dataset,
    // so the invoice on screen stays as it was.
    if (janela_.modo_inclusao() == 0) {
        mostra_mensagem(QStringLiteral("O sistema identificou que a Nota Fiscal já se encontra lançada no sistema.\r\n\n"
                                       "Impossível importar o arquivo XML do Remetente. A importação será abortada."));
        return false;
    }
    // Lines already present are not mixed with the document's.
    if (item_.active() && !item_.isEmpty()) {
        mostra_mensagem(QStringLiteral("O sistema identificou que a Nota Fiscal já possui produtos lançados.\r\n\n"
                                       "Impossível importar o arquivo XML do Remetente. A importação será abortada."));
        return false;
    }
    if (arquivo.trimmed().isEmpty()) {
        arquivo = ui::messageDriver().chooseFile(QStringLiteral("XML files|*.xml"));
        // A cancelled dialog ends the import without a message.
        if (arquivo.isEmpty()) {
            return false;
        }
    }
    try {
        // Unfinished edits in the detail datasets are cancelled before the header is changed, so
        // no half-typed line stays beside the imported data.
        for (db::ClientDataSet* ds : {&item_, &janela_.nota().cdsit_nota_compra_referenciada,
                                      &janela_.nota().cdsit_nota_compra_legislacao}) {
            if (ds->active() && ds->state() != db::ClientDataSet::State::Browse) {
                ds->cancel();
            }
        }
        if (nota_.state() == db::ClientDataSet::State::Browse) {
            nota_.edit();
        }
        // The file's size is known before a byte is read: one past the documents' limit is
        // refused unread.
        const ArquivoLido bytes = le_arquivo_limitado(arquivo, static_cast<qint64>(fiscal::kTamanhoMaximoXML));
        if (!bytes.ok()) {
            aborta(QStringLiteral("Erro ao ler o arquivo xml ") + QDir::toNativeSeparators(arquivo) + QStringLiteral(": ") +
                   bytes.motivo() + QStringLiteral(".\r\n\nA Importação será Abortada."));
        }
        // Three kinds of failure count as unread: a reader that answers false, one that finds no
        // document, and one that throws. They all end in the same message below.
        bool lido = false;
        try {
            const int antes = componente_.NotasFiscais.Count();
            lido = componente_.NotasFiscais.CarregaTexto(std::string_view(bytes.dados.constData(),
                                                                          static_cast<size_t>(bytes.dados.size()))) &&
                   componente_.NotasFiscais.Count() > 0;
            // Each document read is given the path it came from, in the file system's own
            // encoding.
            for (int i = antes; i < componente_.NotasFiscais.Count(); ++i) {
                componente_.NotasFiscais.ObtemItem(i).NomeArquivoXML = QFile::encodeName(arquivo).toStdString();
            }
        } catch (const std::exception&) {
            lido = false;
        }
        if (!lido) {
            aborta(QStringLiteral("Erro ao ler o arquivo xml: comando \"LoadFromFile\""));
        }
        // One invoice takes one document: a file of several says so rather than taking the first.
        if (componente_.NotasFiscais.Count() > 1) {
            aborta(QStringLiteral("O Arquivo XML ") + QDir::toNativeSeparators(arquivo) + QStringLiteral(" contém ") +
                   QString::number(componente_.NotasFiscais.Count()) +
                   QStringLiteral(" NF-e: importe um arquivo de cada NF-e.\r\n\nA Importação será Abortada."));
        }
        fiscal::NotaFiscal& nf = componente_.NotasFiscais.ObtemItem(0);
        nfe_ = &nf.NFe;
        // Without a protocol number the file does not show an authorisation, so it is refused
        // before any person or total is looked at.
        if (txt(nfe_->procNFe.nProt).isEmpty()) {
            aborta(QStringLiteral("Arquivo XML Inválido. O Sistema não Conseguiu Ler o Nº do Protocolo da Autorização da NFe."
                                  "\r\n\nA Importação será Abortada."));
        }
        // The parties' numbers first (the recipient's, then the issuer's), as the header reads them.
        confereNumeroPessoa(nfe_->dest.CNPJouCPF, kDestinatario);
        // The digits returned are not needed here; the call is made because it aborts on an
        // unsound number. Doing so this early means no registration window opens for a document
        // whose other party would be refused.
        confereNumeroPessoa(nfe_->emit.CNPJouCPF, kRemetente);
        // Must stay ahead of the steps that write to the invoice or register persons. It also sets
        // chaveAssinada_, which identificacao() stores.
        confereAutenticidade(bytes.dados, arquivo);
        // Only collected here; it is shown after the lines and the copy have gone through.
        aviso_ = fiscal::aviso_grupos_nao_guardados(nf.LeitorNFe.NaoLidos, arquivo);

        const QString xml = QString::fromUtf8(bytes.dados);

        // From here on the order matters: the number and series set by identificacao() are needed
        // by the duplicate check in pessoa(), and the supplier's state set there is needed by
        // naturezaPadrao().
        totaisXml();
        identificacao(xml);
        indicadorPagamento();
        // The avulsa issuer's CNPJ, kept for the end of the header.
        cnpjAvulsa_ = txt(nfe_->avulsa.CNPJ);
        // An unsound number here is noted in problemas_ and does not stop the import.
        if (!cnpjAvulsa_.isEmpty() && !valida_cnpj(cnpjAvulsa_)) {
            problemas_ << QStringLiteral("- O CNPJ do emissor da NFe avulsa é inválido: ") + formata_cnpj(somente_numeros(cnpjAvulsa_));
        }
        pessoa(kDestinatario);
        pessoa(kRemetente);
        naturezaPadrao();
        // When products bring their own entry CFOP, a blank header nature is still acceptable,
        // because preencheItem composes and checks one for each line.
        if (!verifica_parametro_empresa(QStringLiteral("USA_CFOP_ENTRADA_CAD_PRODUTO"))) {
            exigeNatureza(nota_.fieldByName("NATUREZA_OPERACAO").asString());
        }
        if (!cnpjAvulsa_.trimmed().isEmpty()) {
            poeTexto("CNPJ_CPF_EMISSOR_NFE_AVULSA", cnpjAvulsa_);
        }
        // Comes after the nature is settled, since that nature decides whether PIS and COFINS are
        // taken as credit.
        totaisLancados();
        transportadora();
        modalidadeFrete();
        volumes();
        planoCentro();
        // The header is posted before the first line is appended.
        if (nota_.state() != db::ClientDataSet::State::Browse) {
            nota_.post();
        }
        // Handed over through globals before the lines are matched to products.
        fornecedor_nota_compra = nota_.fieldByName("FORNECEDOR").asInteger();
        descricao_pessoa_importacao = nota_.fieldByName("NOME_FORNECEDOR").asString();

        itens();
        // A copy that cannot be stored has already shown its message and cleared the window, so
        // only the result is passed on.
        if (!copiaXml(arquivo)) {
            return false;
        }
    } catch (const Parar&) {
        finaliza_barra_progresso();
        limpaDadosItem();
        desfazPessoasRegistradas();
        // A stop raised by aborta() has shown what it had to say, so this only tidies up: progress
        // window, line globals and the persons registered by this run.
        return false;
    } catch (const Abort&) {
        // An Abort raised in a called window or routine ends the run with the same tidying up as a
        // Parar.
        finaliza_barra_progresso();
        limpaDadosItem();
        desfazPessoasRegistradas();
        return false;
    }
    // What the file holds and the invoice cannot is said once, whatever else follows.
    if (!aviso_.isEmpty()) {
        mostra_mensagem(aviso_);
    }
    // The invoice remains in the window for the user to complete; the answer is false because not
    // everything came in.
    if (!problemas_.isEmpty()) {
        QString texto = QStringLiteral("O sistema encontrou problemas ao importar os dados do arquivo XML:\r\r");
        for (const QString& p : problemas_) {
            texto += p + QLatin1Char('\n');
        }
        mostra_mensagem(texto);
        return false;
    }
    mostra_mensagem(QStringLiteral("Arquivo XML importado com sucesso!!!"));
    return true;
}

// A document nothing vouches for (its signature altered, missing or another's, a certificate of
// no trusted authority, a protocol about another key or digest) is no supplier's document:
// nothing of it is taken, no person registered.
void ImportacaoNFe::confereAutenticidade(const QByteArray& bytes, const QString& arquivo) {
    // Works on the file's raw bytes and not on the parsed document or decoded text, because a
    // signature covers the content exactly as written.
    const fiscal::TVerificacaoAssinatura v =
        fiscal::verifica_documento_externo(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!v.Verificada()) {
        aborta(QStringLiteral("O Arquivo XML ") + QDir::toNativeSeparators(arquivo) +
               QStringLiteral(" não pode ser Importado: ") + fiscal::motivo_documento_externo(v, "a NF-e") +
               QStringLiteral(".\r\n\nA Importação será Abortada."));
    }
    // Kept from the verification so that the key stored with the invoice is the one the signature
    // covers.
    chaveAssinada_ = QString::fromStdString(v.Chave);
}

void ImportacaoNFe::totaisXml() {
    // The columns ending in _XML keep the supplier's own totals. totaisLancados() writes much the
    // same figures to the columns of the invoice itself.
    const fiscal::TICMSTot& t = nfe_->total.ICMSTot;
    // Insurance and other expenses share one column: 10.00 and 5.00 give a VALOR_DESPESA_XML of
    // 15.00.
    const std::pair<const char*, fiscal::Currency> colunas[] = {
        {"BASE_ICMS_XML", t.vBC},         {"VALOR_ICMS_XML", t.vICMS},      {"BASE_ICMS_ST_XML", t.vBCST},
        {"VALOR_ICMS_ST_XML", t.vST},     {"VALOR_IPI_XML", t.vIPI},        {"VALOR_PIS_XML", t.vPIS},
        {"VALOR_COFINS_XML", t.vCOFINS},  {"TOTAL_PRODUTO_XML", t.vProd},   {"TOTAL_NOTA_XML", t.vNF},
        {"VALOR_FRETE_XML", t.vFrete},    {"VALOR_DESPESA_XML", t.vSeg + t.vOutro}, {"VALOR_DESCONTO_XML", t.vDesc},
    };
    for (const auto& [coluna, v] : colunas) {
        poe(coluna, db::Value(valor(v)));
    }
}

void ImportacaoNFe::identificacao(const QString& xml) {
    // Writes what identifies the document. pessoa() reads number and series back for the duplicate
    // check, and copiaXml() reads the formatted key back to name the stored file.
    const fiscal::TIde& ide = nfe_->ide;
    poeTexto("TIPO_NOTA_FISCAL", QStringLiteral("Compra"));
    poe("NUMERO_NOTA_FISCAL", db::Value(ide.nNF));
    poeTexto("SERIE_NOTA_FISCAL", QString::number(ide.serie));
    // Only the calendar day written in the document is kept; the time of day is dropped.
    const fiscal::PartesDataHora p = fiscal::DecodificaDataHora(ide.dhEmi);
    poe("EMISSAO", db::Value(QDate(p.ano, p.mes, p.dia)));
    // The date the opener handed over (the MD-e window's day) stands; otherwise today.
    poe("RECEBIMENTO", db::Value(data_recebimento_padrao.isValid() ? data_recebimento_padrao : relogio().date()));
    const QString obs = QString::fromStdString(nfe_->infAdic.infCpl);
    // An absent text is stored as null and not as an empty string.
    poe("OBSERVACAO", obs.isEmpty() ? db::Value() : db::Value(obs));
    // Complementary, adjustment and return documents have their own word; every other purpose
    // stays "Normal".
    const char* finalidade = "Normal";
    switch (ide.finNFe) {
        case fiscal::feComplementar: finalidade = "Complementar"; break;
        case fiscal::feAjuste: finalidade = "Ajuste"; break;
        case fiscal::feDevolucao: finalidade = "Devolução"; break;
        default: break;
    }
    poeTexto("FINALIDADE_EMISSAO_NFE", QString::fromUtf8(finalidade));
    // The whole document text is kept in the invoice record, apart from the file copy made at the
    // end.
    poeTexto("ARQUIVO_XML", xml);
    // The key is the signed document's: the protocol beside it is no part of the signature.
    poeTexto("IDENTIFICACAO_ARQUIVO_XML", formata_chave_acesso(chaveAssinada_));
    // Written only where the dataset has this column, as fieldByName is not asked for a field that
    // may be absent.
    if (nota_.findField("CHAVE_ACESSO")) {
        poeTexto("CHAVE_ACESSO", chaveAssinada_);
    }
    regraCabecalho("modelo_documento_fiscal", QString::number(ide.mod));
    for (const char* c : {"RATEAR_VALOR_DESCONTO", "RATEAR_VALOR_FRETE", "RATEAR_VALOR_DESPESA", "RATEAR_VALOR_IPI",
                          "RATEAR_VALOR_SUBSTITUICAO"}) {
        poeTexto(c, QStringLiteral("1"));
    }
}

void ImportacaoNFe::indicadorPagamento() {
    // A document without the payment indicator is treated as code 2; otherwise the document's own
    // code is used.
    const QString codigo = nfe_->ide.indPag == fiscal::cpNenhum ? QStringLiteral("2")
                                                                : txt(fiscal::IndicadorPagamentoParaTexto(nfe_->ide.indPag));
    // A failure in this lookup is noted and the import goes on, since the user can fill the field
    // by hand.
    try {
        const LinhaCodigo l = forms::le_linha_codigo(
            "SELECT CADASTRO, DESCRICAO FROM CAD_INDICADOR_FORMA_PAGAMENTO WHERE CADASTRO = :CADASTRO",
            {{"CADASTRO", db::Value(codigo.toInt())}});
        // A code without a row in the table leaves both fields untouched, so code and description
        // never disagree.
        if (!l.empty()) {
            poe("INDICADOR_FORMA_PAGAMENTO", l.at(QStringLiteral("CADASTRO")));
            poe("DESCRICAO_INDICADOR_PAGAMENTO", l.at(QStringLiteral("DESCRICAO")));
        }
    } catch (const std::exception& e) {
        problemas_ << QStringLiteral("- indicador de pagamento (") + codigo + QStringLiteral("): ") + QString::fromUtf8(e.what());
    }
}

// Step 1 of a person: the document's number must be sound; the person with it, if any.
QString ImportacaoNFe::confereNumeroPessoa(const std::string& documento, const PapelPessoa& papel) {
    // Punctuation is removed first, so a number counts by its digits alone.
    const QString digitos = somente_numeros(QString::fromStdString(documento));
    // Fourteen digits are checked as a CNPJ and eleven as a CPF. Any other length, an empty number
    // included, is invalid and stops the import.
    const bool valido = digitos.size() == 14 ? valida_cnpj(digitos) : digitos.size() == 11 && valida_cpf(digitos);
    if (!valido) {
        aborta(QStringLiteral("O CNPJ do ") + QString::fromUtf8(papel.nome) +
               QStringLiteral(" no arquivo XML é Inválido.\r\n\nA Importação será Abortada."));
    }
    return digitos;
}

int ImportacaoNFe::localizaPessoa(const std::string& documento, const PapelPessoa& papel) {
    // The search takes the number with its punctuation, while the check works on digits; hence
    // both forms.
    const QString formatado = formata_cnpj_cpf(confereNumeroPessoa(documento, papel));
    const int codigo = busca_cadastro_pessoa_cnpj(formatado);
    // When nobody holds the number, neither field is written, and pessoa() takes a result of zero
    // or less as a person still to be registered.
    if (codigo > 0) {
        poe(papel.coluna, db::Value(codigo));
        poeTexto(QByteArray("CNPJ_CPF_").append(papel.coluna).constData(), formatado);
    }
    return codigo;
}

// Step 2 and 3: the registration filled from the document, saved by itself, when the person is
// missing or differs. Answers the person's code afterwards.
int ImportacaoNFe::verificaPessoa(int codigo, const PapelPessoa& papel) {
    // The document's data is brought to the form diferencasPessoa() compares: capitals, masked
    // numbers, trimmed text. Registration data and differences are thus judged on the same
    // footing, and any change to the form here has to be matched there.
    const bool remetente = papel.remetente;
    const fiscal::TEndereco& e = remetente ? nfe_->emit.enderEmit : nfe_->dest.enderDest;
    const std::string& documento = remetente ? nfe_->emit.CNPJouCPF : nfe_->dest.CNPJouCPF;
    DadosPessoaImportacao d;
    d.cnpj_cpf = formata_cnpj_cpf(somente_numeros(QString::fromStdString(documento)));
    d.ie = ie_documento(txt(remetente ? nfe_->emit.IE : nfe_->dest.IE));
    d.nome = txt(remetente ? nfe_->emit.xNome : nfe_->dest.xNome).toUpper();
    // A trade name is taken for the issuer only; for the recipient it is empty.
    d.fantasia = remetente ? txt(nfe_->emit.xFant).toUpper() : QString();
    d.endereco = txt(e.xLgr).toUpper();
    d.numero = txt(e.nro).toUpper();
    d.complemento = txt(e.xCpl).toUpper();
    d.bairro = txt(e.xBairro).toUpper();
    // The postal code is held as a number, which loses leading zeros: 1310100 is padded back to
    // "01310100" before it is masked. Zero means the document has none.
    d.cep = e.CEP > 0 ? formata_cep(QStringLiteral("%1").arg(e.CEP, 8, 10, QLatin1Char('0'))) : QString();
    // No phone in the document is none, not the mask's "()-": that differed from every
    // registration and opened it on each import.
    const QString fone = somente_numeros(txt(e.fone));
    d.fone = fone.isEmpty() ? QString() : formata_telefone(fone);
    d.cidade = e.cMun;
    // The MEI is registered as the Simples Nacional it belongs to.
    d.regime_tributario = !remetente || simplesNacional()
                              ? 1
                              : txt(fiscal::RegimeTributarioParaTexto(nfe_->emit.CRT)).toInt();
    // Handed over before the window opens, because the registration form is filled from this data.
    define_dados_pessoa_importacao(d);

    // Read by code, and a registered person without differences is returned at once, so no window
    // appears on ordinary imports.
    const PessoaCompra p = le_pessoa_compra(codigo);
    if (p.cadastro > 0 && diferencasPessoa(p, d, remetente).isEmpty()) {
        return codigo;
    }
    // A choice left in this global by an earlier window must not be taken for the result of this
    // one.
    cliente_selecionado = 0;
    // An existing person is opened for correction, an unknown one for registration.
    const bool aberta = abre_cadastro_pessoa_importacao(
        codigo > 0 ? ModoPessoaImportacao::AlteraFornecedor : ModoPessoaImportacao::CadastraFornecedor, codigo, true,
        &janela_);
    restaura();
    // The registration may have refused the person: the base says who holds the number now.
    const int gravada = busca_cadastro_pessoa_cnpj(d.cnpj_cpf);
    // A change the registration refused leaves the old data, which the invoice must not take (a
    // person still without the role is told of by the caller).
    const PessoaCompra depois = le_pessoa_compra(gravada);
    // Checks only a person who existed before and was opened for correction. One just registered
    // is not compared, and one without the role is left to pessoa(), which has its own message.
    if (aberta && codigo > 0 && depois.fornecedor_ou_transportadora() &&
        !diferencasPessoa(depois, d, remetente).isEmpty()) {
        aborta(QStringLiteral("O Sistema Detectou que o Cadastro do ") + QString::fromUtf8(papel.nome) + QLatin1Char(' ') +
               d.nome + QStringLiteral("\r\n\nNão foi Alterado conforme o Arquivo XML. A Importação será Abortada."));
    }
    // May differ from the code passed in: for a new person this is the code just given, and zero
    // or less when the registration did not take place.
    return gravada;
}

// The supplier (with the duplicate check once it is known) or the recipient: found, registered
// or corrected, and copied into the invoice's columns of its role.
void ImportacaoNFe::pessoa(const PapelPessoa& papel) {
    // Runs once for the recipient and once for the supplier. The duplicate check stands between
    // finding the person and correcting the registration, so an invoice already entered stops the
    // run before a registration window opens for its supplier.
    const std::string& documento = papel.remetente ? nfe_->emit.CNPJouCPF : nfe_->dest.CNPJouCPF;
    int codigo = localizaPessoa(documento, papel);
    // Noted before `codigo` is replaced below, because only a person who was missing may be
    // removed again if the run stops.
    const bool nova = codigo <= 0;
    if (papel.remetente &&
        janela_.verifica_nota_ja_lancada(nota_.fieldByName("FORNECEDOR").asInteger(),
                                         nota_.fieldByName("NUMERO_NOTA_FISCAL").asInteger(),
                                         nota_.fieldByName("SERIE_NOTA_FISCAL").asString())) {
        // No message is added here; the run ends and the shared tidying up follows.
        throw Parar{};
    }
    try {
        // Parar and Abort pass through the handlers below untouched. Only other exceptions are
        // turned into the message for this role.
        codigo = verificaPessoa(codigo, papel);
    } catch (const Parar&) {
        throw;
    } catch (const Abort&) {
        throw;
    } catch (const std::exception&) {
        if (!papel.remetente) {
            limpar();
            mostra_erro(QStringLiteral("Erro ao ler os dados do Destinatário no arquivo XML.\r\n\nA Importação será Abortada."));
            throw Parar{};
        }
        aborta(QStringLiteral("Erro ao verificar os dados do Remetente.\r\n\nA Importação será Abortada."));
    }
    // Remembered as soon as the registration is confirmed, so the later checks in this method can
    // already undo it.
    if (nova) {
        registrouPessoa(codigo);
    }
    // Every column written below needs the header in edit.
    if (nota_.state() == db::ClientDataSet::State::Browse) {
        nota_.edit();
    }
    // Read again after the registration window, so the invoice takes what was stored and not what
    // was offered from the document.
    const PessoaCompra p = le_pessoa_compra(codigo);
    // Also catches a registration the user closed without saving, since a person who was not found
    // has no role.
    if (!p.fornecedor_ou_transportadora()) {
        aborta(QStringLiteral("O Sistema Detectou que o ") + QString::fromUtf8(papel.nome) + QLatin1Char(' ') +
               txt(papel.remetente ? nfe_->emit.xNome : nfe_->dest.xNome).toUpper() +
               QStringLiteral("\r\n\nNão foi Cadastrado no Sistema. A Importação será Abortada."));
    }
    // Written again because localizaPessoa() set it only for a person who already existed.
    poe(papel.coluna, db::Value(codigo));
    // The supplier's city shows its name, the recipient's its code.
    const db::Value cidade = papel.remetente ? textoOuNulo(p.nome_cidade) : codigoOuNulo(p.cidade);
    // Each name is a prefix completed with the role's suffix: "CIDADE_" becomes CIDADE_FORNECEDOR
    // or CIDADE_DESTINATARIO. A prefix added here needs a column for both roles.
    const std::pair<const char*, db::Value> campos[] = {
        {"NOME_", textoOuNulo(p.nome)},         {"CNPJ_CPF_", textoOuNulo(p.cnpj_cpf)},
        {"IE_RG_", textoOuNulo(p.ie_rg)},       {"FONE_01_", textoOuNulo(p.fone_01)},
        {"ENDERECO_", textoOuNulo(p.endereco)}, {"NUMERO_ENDERECO_", textoOuNulo(p.numero_endereco)},
        {"BAIRRO_", textoOuNulo(p.bairro)},     {"CIDADE_", cidade},
        {"ESTADO_", textoOuNulo(p.estado)},     {"CODIGO_ESTADO_", codigoOuNulo(p.codigo_estado)},
    };
    for (const auto& [prefixo, v] : campos) {
        poe(QByteArray(prefixo).append(papel.coluna).constData(), v);
    }
}

void ImportacaoNFe::naturezaPadrao() {
    // Needs ESTADO_FORNECEDOR, so it must run after the supplier's data is in the header.
    const QString estadoEmpresa = dm->qryempresa.fieldByName("ESTADO").asString().trimmed();
    const QString estadoFornecedor = nota_.fieldByName("ESTADO_FORNECEDOR").asString().trimmed();
    const QString interna = dm->qryempresa.fieldByName("CFOP_COMPRA_INTERNA").asString().trimmed();
    const QString externa = dm->qryempresa.fieldByName("CFOP_COMPRA_EXTERNA").asString().trimmed();
    // The same state takes the internal nature, different states the external one. If the one that
    // applies is not configured, the header keeps the nature it had, so one typed before the
    // import survives.
    if (estadoEmpresa == estadoFornecedor && !interna.isEmpty()) {
        regraCabecalho("natureza_operacao", interna);
    } else if (estadoEmpresa != estadoFornecedor && !externa.isEmpty()) {
        regraCabecalho("natureza_operacao", externa);
    }
}

void ImportacaoNFe::totaisLancados() {
    // These are the invoice's working totals, which may be recalculated or edited, unlike the
    // columns ending in _XML.
    const fiscal::TICMSTot& t = nfe_->total.ICMSTot;
    try {
        const std::pair<const char*, fiscal::Currency> colunas[] = {
            {"BASE_ICMS", t.vBC},          {"VALOR_ICMS", t.vICMS},
            {"BASE_SUBSTITUICAO_TRIBUTARIA", t.vBCST}, {"VALOR_SUBSTITUICAO_TRIBUTARIA", t.vST},
            {"VALOR_IPI", t.vIPI},         {"TOTAL_PRODUTO", t.vProd},
            {"TOTAL_NOTA", t.vNF},         {"VALOR_FRETE", t.vFrete},
            {"VALOR_DESPESA", t.vSeg + t.vOutro}, {"VALOR_DESCONTO_NOTA_FISCAL", t.vDesc},
        };
        for (const auto& [coluna, v] : colunas) {
            poe(coluna, db::Value(valor(v)));
        }
        // Natures are registered for each company, so the company is part of the search.
        const LinhaCodigo n = forms::le_linha_codigo(
            "SELECT GERA_CREDITO_DEBITO_PIS, GERA_CREDITO_DEBITO_COFINS FROM CAD_NATUREZA_OPERACAO "
            "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
            {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", nota_.fieldByName("NATUREZA_OPERACAO").value()}});
        // PIS is taken only when the nature's flag is "2" and the document has an amount. The base
        // is the products' total and not a base from the document: 1000.00 of products with 16.50
        // of PIS store exactly these two figures. COFINS follows the same rule below.
        if (coluna_linha(n, "GERA_CREDITO_DEBITO_PIS") == QLatin1String("2") && t.vPIS > fiscal::Currency(0)) {
            poe("BASE_PIS", db::Value(valor(t.vProd)));
            poe("VALOR_PIS", db::Value(valor(t.vPIS)));
        }
        if (coluna_linha(n, "GERA_CREDITO_DEBITO_COFINS") == QLatin1String("2") && t.vCOFINS > fiscal::Currency(0)) {
            poe("BASE_COFINS", db::Value(valor(t.vProd)));
            poe("VALOR_COFINS", db::Value(valor(t.vCOFINS)));
        }
    } catch (const std::exception& e) {
        // Totals written before the failure stay, and the message tells the user which part to
        // look at.
        problemas_ << QStringLiteral("- importando os totais da NF-e: ") + QString::fromUtf8(e.what());
    }
}

void ImportacaoNFe::transportadora() {
    // The carrier is optional. Unlike the supplier, an unsound number or a refused registration
    // does not stop the import: the carrier is left out and, where something went wrong, noted.
    const fiscal::TTransporta& t = nfe_->transp.transporta;
    const QString digitos = somente_numeros(txt(t.CNPJouCPF));
    if (digitos.isEmpty()) {
        return;
    }
    const QString formatado = formata_cnpj_cpf(digitos);
    const bool valido = digitos.size() == 14 ? valida_cnpj(digitos) : digitos.size() == 11 && valida_cpf(digitos);
    // Same length rule as for the other persons, but without aborta(), because the invoice can
    // stand without its carrier.
    if (!valido) {
        problemas_ << QStringLiteral("- O CNPJ da transportadora é inválido: ") + formatado;
        return;
    }
    int codigo = busca_cadastro_pessoa_cnpj(formatado);
    if (codigo <= 0) {
        // A carrier not yet registered is offered for registration from the document, as the
        // supplier is; declined, it is left out.
        const QString nome = txt(t.xNome).toUpper();
        if (!mostra_confirmacao(QStringLiteral("O sistema detectou que a Transportadora ") + nome +
                                QStringLiteral("\r\rnão se encontra cadastrado no sistema. Desejas efetuar o cadastro "
                                               "automático conforme o arquivo XML ?"))) {
            return;
        }
        // Only what the document says about a carrier is filled in; the fields left out keep their
        // defaults.
        DadosPessoaImportacao d;
        d.cnpj_cpf = formatado;
        d.ie = ie_documento(txt(t.IE));
        d.nome = nome;
        d.endereco = txt(t.xEnder).toUpper();
        // Zero when the city cannot be told for certain, which leaves the choice to the user in
        // the registration window.
        d.cidade = codigo_cidade_documento(txt(t.xMun), txt(t.UF));
        define_dados_pessoa_importacao(d);
        cliente_selecionado = 0;
        abre_cadastro_pessoa_importacao(ModoPessoaImportacao::CadastraTransportadora, 0, true, &janela_);
        restaura();
        // The database is asked again instead of relying on how the window was closed.
        codigo = busca_cadastro_pessoa_cnpj(formatado);
        if (codigo <= 0) {
            problemas_ << QStringLiteral("- A transportadora ") + nome + QStringLiteral(" não foi cadastrada: ") + formatado;
            return;
        }
        // Remembered for removal if a later step stops the run.
        registrouPessoa(codigo);
        if (nota_.state() == db::ClientDataSet::State::Browse) {
            nota_.edit();
        }
    }
    poe("TRANSPORTADORA", db::Value(codigo));
    if (nota_.findField("CNPJ_CPF_TRANSPORTADORA")) {
        poeTexto("CNPJ_CPF_TRANSPORTADORA", formatado);
    }
    try {
        // When the issuer carries its own goods, that person was already compared and corrected as
        // the supplier, so a second comparison is skipped.
        if (digitos != somente_numeros(txt(nfe_->emit.CNPJouCPF))) {
            // The document gives the carrier's name, IE, one address line and the city: the rest
            // of the hand-over is the carrier's own, so a correction keeps its number, district,
            // CEP and phone instead of taking another person's.
            const PessoaCompra atual = le_pessoa_compra(codigo);
            DadosPessoaImportacao d;
            d.cnpj_cpf = formatado;
            d.ie = ie_documento(txt(t.IE));
            d.nome = txt(t.xNome).toUpper();
            d.fantasia = atual.fantasia;
            d.endereco = txt(t.xEnder).toUpper();
            d.numero = atual.numero_endereco;
            d.complemento = atual.complemento;
            d.bairro = atual.bairro;
            d.cep = atual.cep;
            d.fone = atual.fone_01;
            d.cidade = codigo_cidade_documento(txt(t.xMun), txt(t.UF));
            // The registration stores the regime as words and the hand-over expects a number.
            // Words other than these two give 0.
            d.regime_tributario = atual.enquadramento_tributario == QLatin1String("Simples Nacional")          ? 1
                                  : atual.enquadramento_tributario == QLatin1String("Lucro Real ou Presumido") ? 3
                                                                                                               : 0;
            define_dados_pessoa_importacao(d);
            // Only what the carrier's group contains is compared. Number, district, postal code
            // and phone were copied from the registration and could not differ.
            QString dif;
            if (atual.tipo_transportadora == QLatin1String("1")) {
                dif += QStringLiteral("- Falta Informar o Tipo de Pessoa (  ) Transportadora;\n");
            }
            if (verifica_parametro_empresa(QStringLiteral("VALIDA_NOMES_IMPORTACAO_COMPRA")) && atual.nome.toUpper() != d.nome) {
                dif += QStringLiteral("- Nome;\n");
            }
            if (!mesma_ie(atual.ie_rg, d.ie)) dif += QStringLiteral("- Inscrição Estadual;\n");
            if (atual.endereco.toUpper() != d.endereco) dif += QStringLiteral("- Endereço;\n");
            if (atual.cidade != d.cidade) dif += QStringLiteral("- Cidade;\n");
            // With no difference the user is not asked. Declining keeps the registration as it is
            // and the import goes on with the same carrier.
            if (!dif.isEmpty() &&
                mostra_confirmacao(QStringLiteral("O sistema detectou que os dados do cadastro da Transportadora ") + d.nome +
                                   QStringLiteral("\restão diferentes no arquivo XML, conforme Abaixo:\r\n\n") + dif +
                                   QStringLiteral("\rDesejas alterar os dados do cadastro, conforme o arquivo XML?"))) {
                abre_cadastro_pessoa_importacao(ModoPessoaImportacao::AlteraTransportadora, codigo, false, &janela_);
                restaura();
                // Looked up by number again after the window closes, as the code is what the
                // invoice stores.
                codigo = busca_cadastro_pessoa_cnpj(formatado);
            }
        }
    } catch (const Abort&) {
        // Passed on so that it ends the run; the handler below would otherwise risk turning it
        // into a note.
        throw;
    } catch (const std::exception& e) {
        problemas_ << QStringLiteral("- verificando dados da transportadora: ") + QString::fromUtf8(e.what());
    }
    // The registration windows may have changed the header's state, and the fields below need it
    // in edit.
    if (nota_.state() == db::ClientDataSet::State::Browse) {
        nota_.edit();
    }
    // Read once more so the name stored is the corrected one.
    const PessoaCompra p = le_pessoa_compra(codigo);
    if (p.fornecedor_ou_transportadora()) {
        poe("TRANSPORTADORA", db::Value(codigo));
        poe("NOME_TRANSPORTADORA", textoOuNulo(p.nome));
    }
}

void ImportacaoNFe::modalidadeFrete() {
    // Follows the pattern of the payment indicator: the code is stored only with a row to describe
    // it, and a failure is noted without stopping.
    const QString codigo = txt(fiscal::TextoDaModalidadeFrete(nfe_->transp.modFrete));
    try {
        const LinhaCodigo l = forms::le_linha_codigo(
            "SELECT CADASTRO, DESCRICAO FROM CAD_MODALIDADE_FRETE WHERE CADASTRO = :CADASTRO",
            {{"CADASTRO", db::Value(codigo.toInt())}});
        if (!l.empty()) {
            poe("MODALIDADE_FRETE", l.at(QStringLiteral("CADASTRO")));
            poe("DESCRICAO_MODALIDADE_FRETE", l.at(QStringLiteral("DESCRICAO")));
        }
    } catch (const std::exception& e) {
        problemas_ << QStringLiteral("- importando a modalidade do frete (") + codigo + QStringLiteral(")...\n\n") +
                          QString::fromUtf8(e.what());
    }
}

void ImportacaoNFe::volumes() {
    // A document may list several volume groups and the invoice has one set of fields, so they are
    // summed: groups of 3 and 2 packages give 5.
    double quantidade = 0, liquido = 0, bruto = 0;
    for (size_t i = 0; i < nfe_->transp.vol.Count(); ++i) {
        const fiscal::TVolCollectionItem& v = nfe_->transp.vol.ObtemItem(i);
        quantidade += v.qVol;
        liquido += valor(v.pesoL, 4);
        bruto += valor(v.pesoB, 4);
    }
    try {
        poe("QUANTIDADE", db::Value(quantidade));
        // Rounded after the sum because adding doubles leaves stray digits: 0.1 and 0.2 do not add
        // up to exactly 0.3.
        poe("PESO_LIQUIDO", db::Value(arredonda_valor(liquido, 4)));
        poe("PESO_BRUTO", db::Value(arredonda_valor(bruto, 4)));
    } catch (const std::exception& e) {
        problemas_ << QStringLiteral("- importando as informações de volumes (volume 0)...\n\n") + QString::fromUtf8(e.what());
    }
}

// Defaults from the company's settings. A blank account or a cost centre of zero leaves the
// header's own values alone, and code and description are written together.
void ImportacaoNFe::planoCentro() {
    db::ClientDataSet& e = dm->qryempresa;
    const QString plano = e.fieldByName("PLANO_CONTAS_IMP_NOTA_COMPRA").asString();
    if (!plano.trimmed().isEmpty()) {
        poeTexto("PLANO_CONTAS", plano);
        poe("DESCRICAO_PLANO_CONTAS", e.fieldByName("DESC_PLANO_CONTAS_IMP_NOTA_COM").value());
    }
    const int centro = e.fieldByName("CENTRO_CUSTO_IMP_NOTA_COMPRA").asInteger();
    if (centro > 0) {
        poe("CENTRO_CUSTO", db::Value(centro));
        poe("DESCRICAO_CENTRO_CUSTO", e.fieldByName("DESC_CENTRO_CUSTO_IMP_NOTA_COM").value());
    }
}

// ---- items ----

// The product search by the supplier's code, answered from the codes read once where that gives
// the same rows: no product is a failed search (a later search of the chain follows), a single
// product is the search by its code (the same columns, the barcode left empty). Several products
// (the user chooses), the description filter, a code the search could not take as it is: the
// search itself.
bool ImportacaoNFe::buscaCodigoFornecedor(int fornecedor, const QString& codigo) {
    // A reference to the global, so the search lambda below sees the current line's description.
    const QString& descricao = descricao_produto_xml_importado;
    const auto pesquisa = [&] { return consultas::busca_produto_por_codigo_fornecedor(fornecedor, codigo, descricao); };
    const QString chave = codigo.trimmed();
    // Only a code of at most 50 printable ASCII characters, for a known supplier, is answered from
    // memory. Anything else, an accented code for instance, goes to the real search, whose
    // comparison rules this map does not reproduce.
    const bool simples = fornecedor > 0 && !chave.isEmpty() && chave.size() <= 50 &&
                         std::all_of(chave.begin(), chave.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
    // With the description filter on, the code alone does not decide the result, so the stored
    // codes cannot answer.
    if (!simples || (verifica_parametro_empresa(QStringLiteral("PESQUISA_GRADE_DESCRICAO")) && !descricao.trimmed().isEmpty())) {
        return pesquisa();
    }
    // Loaded at the first use and again after a change of supplier or after relacionaProduto()
    // dropped it.
    if (!codigosFornecedor_ || fornecedorCodigos_ != fornecedor) {
        codigosFornecedor_.emplace();
        fornecedorCodigos_ = fornecedor;
        // The join leaves out codes whose product is not registered in the company. The codes are
        // trimmed here as the key is trimmed above, so both sides meet in the same form.
        db::Statement st(dm->Firebird,
                         "SELECT TRIM(GF.CODIGO_BARRA), GF.PRODUTO FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR GF "
                         "JOIN CAD_PRODUTO P ON P.EMPRESA = GF.EMPRESA AND P.CADASTRO = GF.PRODUTO "
                         "WHERE GF.EMPRESA = :EMPRESA AND GF.FORNECEDOR = :FORNECEDOR");
        st.param("EMPRESA") = empresa_atual;
        st.param("FORNECEDOR") = fornecedor;
        st.execute();
        // Products are gathered in a set, so the same product listed twice under one code still
        // counts as a single match.
        while (st.next()) {
            (*codigosFornecedor_)[st.field(0).asString()].insert(st.field(1).asInteger());
        }
        st.close();
    }
    const auto it = codigosFornecedor_->find(chave);
    if (it == codigosFornecedor_->end()) {
        // Answered without a query, and the caller moves on to its next way of searching.
        return false;
    }
    // Several products under one code need the user's choice, which the full search offers.
    if (it->second.size() != 1 || *it->second.begin() <= 0) {
        return pesquisa();
    }
    // One product is fetched by its own code, which fills the found-product dataset that
    // preencheItem() reads.
    return consultas::busca_produto_por_codigo(QString::number(*it->second.begin()));
}

bool ImportacaoNFe::relacionaProduto() {
    // The attempts run from the most to the least certain and stop at the first hit: barcode when
    // the parameter allows it, the supplier's code, the barcode taken as a supplier's code, and
    // finally the reference and the relation window. A hit leaves the product in
    // dm->cdsbusca_produto.
    const int fornecedor = nota_.fieldByName("FORNECEDOR").asInteger();
    if (verifica_parametro_empresa(QStringLiteral("XML_PESQUISA_CODIGO_BARRA")) &&
        consultas::busca_produto_por_codigo_barra(codigo_barra_produto_xml_importado)) {
        return true;
    }
    if (buscaCodigoFornecedor(fornecedor, codigo_produto_xml_importado)) {
        return true;
    }
    // A code not found is answered without a search only where a later one (the reference)
    // leaves the found product as the search would.
    if (codigo_produto_xml_importado.isEmpty()
            ? consultas::busca_produto_por_codigo_fornecedor(fornecedor, codigo_barra_produto_xml_importado,
                                                             descricao_produto_xml_importado)
            : buscaCodigoFornecedor(fornecedor, codigo_barra_produto_xml_importado)) {
        return true;
    }
    // The result is not tested, because the relation step follows whether or not the reference was
    // found.
    consultas::busca_produto_por_referencia(codigo_produto_xml_importado);
    // The progress window's title, such as "Importando item: 3/12", is passed on; it is empty when
    // no such window is open.
    const QString titulo = frmbarra_progresso ? frmbarra_progresso->windowTitle() : QString();
    const bool ok = produtos::relaciona_item_xml(&janela_, titulo);
    // The relation may have registered a new supplier code, and a later line with the same code
    // must find it.
    codigosFornecedor_.reset();
    restaura();
    // With the mirror parameter on, the line is accepted even when no product was related to it.
    return ok || verifica_parametro_empresa(QStringLiteral("GRAVA_ESPELHO_XML_COMPRA"));
}

// Stores the line as the supplier issued it, beside the working columns filled by preencheItem().
// Quantities and rates keep 4 decimals, unit prices 6 and amounts 2.
void ImportacaoNFe::colunasXml(const fiscal::TDetCollectionItem& d) {
    const fiscal::TProd& p = d.prod;
    const fiscal::TICMS& icms = d.imposto.ICMS;
    const fiscal::TIPI& ipi = d.imposto.IPI;
    const fiscal::TPIS& pis = d.imposto.PIS;
    const fiscal::TCOFINS& cofins = d.imposto.COFINS;
    // Texts absent from the document become null, while numbers absent from it are stored as zero
    // by the helper below.
    const auto t = [&](const char* c, const QString& v) { poeItem(c, v.isEmpty() ? db::Value() : db::Value(v)); };
    const auto n = [&](const char* c, double v) { poeItem(c, db::Value(v)); };
    t("CODIGO_PRODUTO_XML", codigo_produto_xml_importado);
    t("CODIGO_BARRAS_PRODUTO_XML", codigo_barra_produto_xml_importado);
    t("DESCRICAO_PRODUTO_XML", descricao_produto_xml_importado);
    t("NATUREZA_OPERACAO_XML", formata_cfop(txt(p.CFOP)));
    t("UNIDADE_PRODUTO_XML", txt(p.uCom));
    t("CLASSIFICACAO_FISCAL_XML", txt(p.NCM));
    t("CEST_XML", txt(p.CEST));
    n("QUANTIDADE_XML", valor(p.qCom, 4));
    n("VALOR_XML", valor(p.vUnCom, 6));
    n("VALOR_DESCONTO_XML", valor(p.vDesc));
    n("VALOR_FRETE_XML", valor(p.vFrete));
    n("VALOR_DESPESA_XML", valor(p.vOutro + p.vSeg));
    n("TOTAL_XML", valor(p.vProd));
    // The origin digit goes in front of the tax code: origin "0" and code "00" give "000".
    t("TRIBUTO_ICMS_XML", origem_produto_xml_importado + txt(fiscal::CSTICMSParaTexto(icms.CST)));
    n("ALIQUOTA_ICMS_XML", valor(icms.pICMS, 4));
    n("PERCENTUAL_REDUCAO_BC_ICMS_XML", valor(icms.pRedBC, 4));
    n("BASE_ICMS_XML", valor(icms.vBC));
    n("VALOR_ICMS_XML", valor(icms.vICMS));
    n("MVA_ST_XML", valor(icms.pMVAST, 4));
    n("ALIQUOTA_ICMS_ST_XML", valor(icms.pICMSST, 4));
    n("BASE_ICMS_ST_XML", valor(icms.vBCST));
    n("VALOR_ICMS_ST_XML", valor(icms.vICMSST));
    n("BASE_ICMS_ST_RETIDO_XML", valor(icms.vBCSTRet));
    n("VALOR_ICMS_ST_RETIDO_XML", valor(icms.vICMSSTRet));
    n("ALIQUOTA_CREDITO_SIMPLES_XML", valor(icms.pCredSN, 4));
    n("VALOR_CREDITO_SIMPLES_XML", valor(icms.vCredICMSSN));
    t("TRIBUTO_IPI_XML", txt(fiscal::CSTIPIParaTexto(ipi.CST)));
    n("ALIQUOTA_IPI_XML", valor(ipi.pIPI, 4));
    n("BASE_IPI_XML", valor(ipi.vBC));
    n("VALOR_IPI_XML", valor(ipi.vIPI));
    t("TRIBUTO_PIS_XML", txt(fiscal::CSTPISParaTexto(pis.CST)));
    n("ALIQUOTA_PIS_XML", valor(pis.pPIS, 4));
    n("BASE_PIS_XML", valor(pis.vBC));
    n("VALOR_PIS_XML", valor(pis.vPIS));
    t("TRIBUTO_COFINS_XML", txt(fiscal::CSTCOFINSParaTexto(cofins.CST)));
    n("ALIQUOTA_COFINS_XML", valor(cofins.pCOFINS, 4));
    n("BASE_COFINS_XML", valor(cofins.vBC));
    n("VALOR_COFINS_XML", valor(cofins.vCOFINS));
}

// Replaces the supplier's tax codes by the ones the company's tables convert them to. It runs
// after the append, so a conversion found overrides the line's default and one not found leaves
// it.
void ImportacaoNFe::converteTributos(const fiscal::TDetCollectionItem& d) {
    const fiscal::TICMS& icms = d.imposto.ICMS;
    const auto abre = [this](const char* tabela, const char* tabela_conversao, const QString& codigo) {
        // For example "CAD_TRIBUTO_IPI|50". The table is part of the key because the same code may
        // exist for IPI, PIS and COFINS.
        const QString chave = QLatin1String(tabela) + QLatin1Char('|') + codigo;
        auto it = conversoes_.find(chave);
        // Each pair of table and code is read from the database once in a run, however many lines
        // use it.
        if (it == conversoes_.end()) {
            it = conversoes_.emplace(chave, abre_tributo(tabela, tabela_conversao, codigo)).first;
        }
        return it->second;
    };
    const auto aplica = [&](const Conversao& c, const char* codigo, const char* descricao) {
        // Code and description are written together or not at all.
        if (!c.codigo.isEmpty()) {
            poeItem(codigo, db::Value(c.codigo));
            poeItem(descricao, db::Value(c.descricao));
        }
    };
    // An issuer under Simples Nacional is looked up by CSOSN in its own table, whose conversion
    // leads to an ordinary ICMS code. For other issuers the key is the origin followed by the CST,
    // so origin "1" with "00" is searched as "100".
    const Conversao c_icms =
        simplesNacional()
            ? abre("CAD_TRIBUTO_SIMPLES_NACIONAL", "CAD_TRIBUTO_ICMS", txt(fiscal::CSOSNParaTexto(icms.CSOSN)))
            : abre("CAD_TRIBUTO_ICMS", "CAD_TRIBUTO_ICMS",
                           txt(fiscal::OrigemMercadoriaParaTexto(icms.orig)) + txt(fiscal::CSTICMSParaTexto(icms.CST)));
    aplica(c_icms, "TRIBUTO_ICMS", "DESCRICAO_TRIBUTO_ICMS");
    aplica(abre("CAD_TRIBUTO_IPI", "CAD_TRIBUTO_IPI", txt(fiscal::CSTIPIParaTexto(d.imposto.IPI.CST))), "TRIBUTO_IPI",
           "DESCRICAO_TRIBUTO_IPI");
    aplica(abre("CAD_TRIBUTO_PIS", "CAD_TRIBUTO_PIS", txt(fiscal::CSTPISParaTexto(d.imposto.PIS.CST))), "TRIBUTO_PIS",
           "DESCRICAO_TRIBUTO_PIS");
    aplica(abre("CAD_TRIBUTO_COFINS", "CAD_TRIBUTO_COFINS", txt(fiscal::CSTCOFINSParaTexto(d.imposto.COFINS.CST))),
           "TRIBUTO_COFINS", "DESCRICAO_TRIBUTO_COFINS");
}

void ImportacaoNFe::preencheItem(const fiscal::TDetCollectionItem& d, int) {
    const fiscal::TProd& p = d.prod;
    // The product left by relacionaProduto(). Nothing between that call and this one may run
    // another product search, or the line would receive the wrong product.
    db::ClientDataSet& achado = dm->cdsbusca_produto;
    // The entry nature: the product's entry CFOP under the header's first digit, or the header's.
    QString natureza = nota_.fieldByName("NATUREZA_OPERACAO").asString().trimmed();
    // Read only while the dataset is open; otherwise the product counts as having no entry CFOP.
    const QString cfopProduto = achado.active() ? achado.fieldByName("CFOP_ENTRADA").asString().trimmed() : QString();
    if (verifica_parametro_empresa(QStringLiteral("USA_CFOP_ENTRADA_CAD_PRODUTO")) && !cfopProduto.isEmpty()) {
        // The first digit tells whether the purchase is from inside or outside the state, so it
        // comes from the header and the rest from the product: header "1102" with product "2403"
        // gives "1403".
        QString primeiro = natureza.left(1);
        // With a blank header nature the digit is derived from the states: "2" when the supplier's
        // differs from the company's, "1" when they match.
        if (primeiro.isEmpty()) {
            primeiro = txt(nfe_->emit.enderEmit.UF) != dm->qryempresa.fieldByName("ESTADO").asString().trimmed()
                           ? QStringLiteral("2")
                           : QStringLiteral("1");
        }
        natureza = primeiro + cfopProduto.mid(1, 8);
    }
    // Checked before the append, so stopping here leaves no half-filled line behind.
    exigeNatureza(natureza);
    // The global holds the nature only while append() runs, which is when the line's defaults are
    // set, and is emptied right after so that a line typed by hand later does not pick it up.
    cfop_item_importacao_xml = natureza;
    item_.append();
    cfop_item_importacao_xml.clear();
    colunasXml(d);
    // The document's own item number, so a skipped item leaves a gap: with item 2 left out the
    // lines are 1 and 3.
    poeItem("SEQ", db::Value(p.nItem));
    poeItem("PRODUTO", achado.fieldByName("CADASTRO").value());
    const QString barra = achado.fieldByName("CODIGO_BARRA").asString().trimmed();
    // The product's barcode is used unless it is blank or the company works by reference; in those
    // cases the supplier's code takes its place.
    poeItem("CODIGO_BARRA", db::Value(!barra.isEmpty() && !verifica_parametro_empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA"))
                                          ? barra
                                          : codigo_produto_xml_importado));
    poeItem("DESCRICAO_PRODUTO", achado.fieldByName("DESCRICAO").value());
    poeItem("UNIDADE_PRODUTO", achado.fieldByName("UNIDADE").value());
    poeItem("CLASSIFICACAO_FISCAL", db::Value(ncm_produto_xml_importado));
    poeItem("CEST", cest_produto_xml_importado.isEmpty() ? db::Value() : db::Value(cest_produto_xml_importado));
    poeItem("INFORMACOES_ADICIONAIS",
            informacao_adicional_produto_xml_importado.isEmpty() ? db::Value() : db::Value(informacao_adicional_produto_xml_importado));
    // Four decimals, as in the column that mirrors the document, so both quantities agree.
    const double qCom = valor(p.qCom, 4);
    poeItem("QUANTIDADE", db::Value(qCom));
    poeItem("VALOR", db::Value(valor(p.vUnCom, 6)));
    poeItem("TOTAL", db::Value(valor(p.vProd)));
    // The shares are per unit, and a line without quantity has nothing to divide by, so it keeps
    // the defaults.
    if (qCom > 0) {
        // Six decimals limit the loss when the shares are multiplied back: 10.00 of freight over 3
        // units is stored as 3.333333.
        const auto porUnidade = [&](fiscal::Currency c) { return db::Value(arredonda_valor(valor(c, 4) / qCom, 6)); };
        poeItem("VALOR_DESCONTO_NOTA_RATEADO", porUnidade(p.vDesc));
        // The document's line has no such discount or separate freight bill, so both shares start
        // at zero.
        poeItem("VALOR_DESCONTO_PRODUTO_RATEADO", db::Value(0.0));
        poeItem("VALOR_CONHEC_FRETE_RATEADO", db::Value(0.0));
        poeItem("VALOR_FRETE_RATEADO", porUnidade(p.vFrete));
        // The line's expenses are its other expenses and its insurance, as the header's are.
        poeItem("VALOR_DESPESA_RATEADO", porUnidade(p.vOutro + p.vSeg));
        poeItem("VALOR_IPI_RATEADO", porUnidade(d.imposto.IPI.vIPI));
        poeItem("VALOR_SUBSTITUICAO_RATEADO", porUnidade(d.imposto.ICMS.vICMSST));
    }
    try {
        // Suppliers write the order number freely: "PED-00123" gives 123. Nine digits at most keep
        // the value within an int, and a text without digits gives 0, which skips both columns.
        const int pedido = somente_numeros(txt(p.xPed)).left(9).toInt();
        const int itemPedido = somente_numeros(txt(p.nItemPed)).left(9).toInt();
        if (pedido > 0) {
            poeItem("NUMERO_PEDIDO_COMPRA", db::Value(pedido));
            poeItem("NUMERO_ITEM_PEDIDO_COMPRA", db::Value(itemPedido));
        }
    } catch (const std::exception&) {
    }
    converteTributos(d);
    const fiscal::TICMS& icms = d.imposto.ICMS;
    const fiscal::TIPI& ipi = d.imposto.IPI;
    // The document's rates and amounts are taken as they are and not recalculated, so the line
    // agrees with the supplier's invoice to the cent.
    const std::pair<const char*, double> lancados[] = {
        {"ALIQUOTA_ICMS", valor(icms.pICMS, 4)},
        {"PERCENTUAL_REDUCAO_BC_ICMS", valor(icms.pRedBC, 4)},
        {"BASE_ICMS", valor(icms.vBC)},
        {"VALOR_ICMS", valor(icms.vICMS)},
        {"MVA_ST", valor(icms.pMVAST, 4)},
        {"ALIQUOTA_SUBST_TRIBUTARIA", valor(icms.pICMSST, 4)},
        {"BASE_SUBSTITUICAO_TRIBUTARIA", valor(icms.vBCST)},
        {"VALOR_SUBSTITUICAO_TRIBUTARIA", valor(icms.vICMSST)},
        {"ALIQUOTA_IPI", valor(ipi.pIPI, 4)},
        {"BASE_IPI", valor(ipi.vBC)},
        {"VALOR_IPI", valor(ipi.vIPI)},
    };
    for (const auto& [campo, v] : lancados) {
        poeItem(campo, db::Value(v));
    }
    // PIS and COFINS are the exception: they are calculated by the item's own routines, after the
    // nature, the total and the converted tax codes are on the line and before it is posted.
    calcula_pis_item(item_);
    calcula_cofins_item(item_);
    item_.post();
}

// For each item of the document the globals are filled, a product is found and the line is
// written. The globals must be complete before relacionaProduto(), since the searches and the
// relation window read from them.
void ImportacaoNFe::itens() {
    const size_t total = nfe_->det.Count();
    const bool simples = simplesNacional();
    inicia_barra_progresso(static_cast<int>(total), QStringLiteral("Importando Itens"));
    // The grid reads the lines once, at the end, not at each field of each line.
    ui::FonteDados::Pausa pausa(item_);
    for (size_t i = 0; i < total; ++i) {
        const fiscal::TDetCollectionItem& d = nfe_->det.ObtemItem(i);
        const fiscal::TProd& p = d.prod;
        const QString passo = QStringLiteral("Importando item: %1/%2").arg(i + 1).arg(total);
        avanca_barra_progresso(1, passo);
        if (frmbarra_progresso) {
            frmbarra_progresso->setWindowTitle(passo);
        }
        // A product chosen for the line before must not count for this one.
        produto_selecionado = 0;
        codigo_produto_xml_importado = txt(p.cProd);
        const QString ean = txt(p.cEAN);
        // "SEM GTIN" is what the document writes for a product without a barcode; left in, it
        // would be searched as if it were one.
        codigo_barra_produto_xml_importado = ean.compare(QLatin1String("SEM GTIN"), Qt::CaseInsensitive) == 0 ? QString() : ean;
        // Apostrophes are removed, so the description stored for the document's line may differ
        // from the file in that one character.
        descricao_produto_xml_importado = txt(p.xProd).remove(QLatin1Char('\''));
        unidade_produto_xml_importado = txt(p.uCom);
        ncm_produto_xml_importado = txt(p.NCM);
        cest_produto_xml_importado = txt(p.CEST);
        // The header's nature, which may still be blank when the products bring their own.
        natureza_operacao_nota_importada = nota_.fieldByName("NATUREZA_OPERACAO").asString();
        informacao_adicional_produto_xml_importado = txt(d.infAdProd);
        origem_produto_xml_importado = txt(fiscal::OrigemMercadoriaParaTexto(d.imposto.ICMS.orig));
        // The same distinction as in converteTributos(): the code handed over is the one the
        // issuer's regime uses.
        cst_icms_produto_xml_importado = simples ? txt(fiscal::CSOSNParaTexto(d.imposto.ICMS.CSOSN))
                                                 : txt(fiscal::CSTICMSParaTexto(d.imposto.ICMS.CST));
        cst_ipi_produto_xml_importado = txt(fiscal::CSTIPIParaTexto(d.imposto.IPI.CST));
        cst_pis_produto_xml_importado = txt(fiscal::CSTPISParaTexto(d.imposto.PIS.CST));
        cst_cofins_produto_xml_importado = txt(fiscal::CSTCOFINSParaTexto(d.imposto.COFINS.CST));
        preco_unitario_item_xml = preco_venda_proposto(d);

        // The user decides whether one unmatched item is worth stopping for. Declining aborts
        // without a further message, which clears the window and removes the persons registered.
        if (!relacionaProduto()) {
            if (!mostra_confirmacao(QStringLiteral("Não foi possível relacionar o produto referente ao item ") +
                                    QString::number(p.nItem) +
                                    QStringLiteral(". Deseja continuar com a importação do arquivo XML mesmo assim?"))) {
                finaliza_barra_progresso();
                limpaDadosItem();
                aborta(QString());
            }
            limpaDadosItem();
            // The item is left out of the invoice and the next one follows.
            continue;
        }
        preencheItem(d, static_cast<int>(i));
        limpaDadosItem();
        // Lets the progress window repaint between lines.
        QCoreApplication::processEvents();
    }
    finaliza_barra_progresso();
}

// Runs after a stopped import and removes what the registration windows had saved for themselves.
void ImportacaoNFe::desfazPessoasRegistradas() {
    QStringList ficaram;
    for (const int codigo : registradas_) {
        // Read before the deletion, because the name and number are needed for the message if it
        // fails.
        const PessoaCompra p = le_pessoa_compra(codigo);
        // One transaction for each person, so one that cannot be deleted does not keep the others
        // registered.
        db::Transaction tx(dm->Firebird);
        tx.start();
        try {
            db::Statement st(dm->Firebird, "DELETE FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO", &tx);
            st.param("CADASTRO") = codigo;
            st.execute();
            tx.commit();
        } catch (const db::Error& e) {
            // A person the database refuses to delete is listed with the reason, and the loop goes
            // on to the next.
            tx.rollback();
            ficaram << QStringLiteral("- ") + p.nome + QStringLiteral(" (") + p.cnpj_cpf + QStringLiteral("): ") +
                           e.message();
        }
    }
    // Emptied so that a second call would find nothing to remove.
    registradas_.clear();
    if (!ficaram.isEmpty()) {
        mostra_mensagem(QStringLiteral("A Importação foi Abortada, mas o Cadastro destas Pessoas feito por ela não pôde "
                                       "ser Desfeito:\n") +
                        ficaram.join(u'\n'));
    }
}

// ---- the stored copy ----

bool ImportacaoNFe::copiaXml(const QString& arquivo) {
    // The key as identificacao() formatted it, separators included; it becomes the name of the
    // stored file.
    const QString chave = nota_.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString();
    // Year and month out of the formatted key, skipping the separator at position 4: a key that
    // begins "3524.01" gives "2401".
    const QString periodo = chave.mid(2, 2) + chave.mid(5, 2);
    // Must come before the path is built, because the destination is taken from
    // diretorio_xml_compra, which belongs to this supplier and period.
    cria_diretorio_xml_compra(nota_.fieldByName("FORNECEDOR").asString(), periodo);
    const QString destino = QDir(diretorio_xml_compra).filePath(chave + QStringLiteral(".xml"));
    // Importing the stored copy itself: nothing to copy, and the source is that copy.
    const bool mesmo = QFileInfo(arquivo).canonicalFilePath() == QFileInfo(destino).canonicalFilePath() &&
                       QFileInfo::exists(destino);
    // Noted before copying. Only a copy that was not there before may be taken back when the
    // invoice is dropped.
    const bool existia = QFileInfo::exists(destino);
    // Canonical paths are compared, so the stored copy chosen through a link or a relative path is
    // still recognised as the same file.
    if (!mesmo) {
        try {
            // A failure here is not reported on its own: the test below looks at whether the file
            // is in place, which is what matters for the invoice.
            copia_arquivo(arquivo, destino, false, false);
        } catch (const std::exception&) {
        }
    }
    if (!QFileInfo::exists(destino)) {
        mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Salvar o Arquivo XML do Remetente no Diretório \r\n\n") +
                        diretorio_xml_compra + QStringLiteral("\r\n\nA Importação será Abortada."));
        // Clears the window itself and answers false instead of calling aborta().
        limpar();
        return false;
    }
    // The supplier's file goes only once the invoice imported whole is stored; until then a
    // dropped invoice takes its new copy back, so the file can be imported again.
    janela_.nota().guarda_xml_importado(
        {arquivo, destino, !existia,
         !mesmo && problemas_.isEmpty() &&
             dm->qryempresa.fieldByName("APAGA_XML_IMPORT_NOTA_COMPRA").asString() == QLatin1String("2")});
    return true;
}

}  // namespace

// Each call works with a fresh object, so problems, code lists and registered persons do not carry
// over from one import to the next.
bool importa_xml_nfe(Tfrmmov_nota_fiscal_compra& janela, const QString& arquivo) {
    auto importacao = std::make_unique<ImportacaoNFe>(janela);
    return importacao->executa(arquivo);
}

// For a window opened in order to import: the file comes from arquivo_xml_importacao, and an empty
// path makes the import ask for one.
void importa_xml_nfe_abertura(Tfrmmov_nota_fiscal_compra& janela) {
    if (auto* c = janela.findChild<forms::CodigosCabecalho*>(QStringLiteral("cabecalho_nota_compra"),
                                                             Qt::FindDirectChildrenOnly)) {
        db::ClientDataSet& nota = janela.nota().cdsnota_fiscal_compra;
        if (nota.state() == db::ClientDataSet::State::Browse) {
            nota.edit();
        }
        // Sets the NF-e model, 55, before the file is read; identificacao() later replaces it with
        // the model in the document.
        c->aplicaPadrao(QStringLiteral("modelo_documento_fiscal"), db::Value(QStringLiteral("55")));
    }
    importa_xml_nfe(janela, janela.arquivo_xml_importacao);
}

}  // namespace zx
