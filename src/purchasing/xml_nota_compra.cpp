/*
 * Ties a purchase invoice window to the electronic document behind the invoice: fetches or picks
 * the XML, hands it to the NF-e or CT-e import, shows it as XML or PDF, and drops the stored copy.
 * State lives in one XmlNotaCompra object that the window owns and estado() finds or creates,
 * while file paths travel through globals such as arquivo_xml_compra. A typed key goes from the
 * register to the DF-e folder, then to a temporary copy and the import, with the file dialog as
 * fallback. Excluding a file takes two steps: the click empties the key, and
 * apos_gravar_xml_nota_compra removes the file after the save.
 */
#include "purchasing/xml_nota_compra.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/config/distribuicao_dfe.h"
#include "fiscal/config/repositorio_certificados.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/layouts/cte/dacte_report.h"
#include "fiscal/layouts/danfe_report.h"
#include "fiscal/nfe/nfe_componente.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/janela.h"
#include "platform/ui/message_driver.h"
#include "purchasing/importacao_cte_compra.h"
#include "purchasing/importacao_nfe_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>

namespace zx {

// Named, not anonymous: the library's sources are compiled in shared batches.
namespace xml_nota {

using Estado = db::ClientDataSet::State;

// What the window keeps for its document: the components and the key's state.
class XmlNotaCompra : public QObject {
public:
    // Being a child of the window, the object is destroyed with it, and estado() finds it by the
    // object name set here. The reports are attached to their components before configura() sets
    // the folders and layouts of both.
    explicit XmlNotaCompra(Tfrmmov_nota_fiscal_compra& janela) : QObject(&janela) {
        setObjectName(QStringLiteral("xml_nota_compra"));
        nfe.DefineDANFE(&danfe);
        cte.DefineDACTE(&dacte);
        danfe.MostraStatus = false;
        dacte.MostraStatus = false;
        configura();
    }

    // As the window's creation sets them; the folders again before each use, the company's
    // server folder being read then.
    void configura() {
        const QString dfe = fiscal::pasta_documentos_dfe();
        for (const auto& [conf, coluna] :
             {std::pair<fiscal::TConfiguracoes*, const char*>{&nfe.Configuracoes(), "CERTIFICADO_DIGITAL_NFE"},
              std::pair<fiscal::TConfiguracoes*, const char*>{&cte.Configuracoes(), "CERTIFICADO_DIGITAL_CTE"}}) {
            // The try sits inside the loop, so a certificate that fails for the NF-e does not keep
            // the CT-e component from getting its own, nor the folders below from being set.
            try {
                fiscal::aplica_certificado(*conf, fiscal::campo_empresa(coluna).trimmed());
            } catch (const std::exception&) {
                // No certificate is needed to read or print; signing would say so.
            }
        }
        nfe.Configuracoes().Arquivos().DefinePathSalvar(dfe.toStdString());
        cte.Configuracoes().Arquivos().DefinePathSalvar(dfe.toStdString());
        danfe.DefinePathPDF(obtem_diretorio_temp());
        dacte.DefinePathPDF(obtem_diretorio_temp());
        danfe.DefineTipoDANFE(fiscal::tiRetrato);
        dacte.TipoDACTE = fiscal::tiRetrato;
    }

    fiscal::TZxNFe nfe;
    fiscal::TZxNFeDANFeRL danfe;
    fiscal::cte::TZxCTe cte;
    fiscal::TZxCTeDACTeRL dacte;
    // Digits of the key when its edit took the focus.
    QString digitos_ao_entrar;
    // TIPO_XML of the key's newest received-NF-e row.
    QString tipo_xml;
    // The stored file an exclusion emptied the key of, with the key and sender it was named by.
    QString arquivo_excluido;
    // Key and sender are kept as the invoice held them, because after the exclusion the header no
    // longer has the key and may even show another invoice.
    QString chave_excluida;
    int fornecedor_excluido = 0;
};

// Creates the state on first use, so no caller depends on liga_xml_nota_compra having run. The new
// object is not leaked: its constructor makes the window its parent, and the reference is valid as
// long as the window is.
XmlNotaCompra& estado(Tfrmmov_nota_fiscal_compra& janela) {
    auto* e = janela.findChild<XmlNotaCompra*>(QStringLiteral("xml_nota_compra"), Qt::FindDirectChildrenOnly);
    return e ? *e : *new XmlNotaCompra(janela);
}

// Keeps the digits in their order and drops everything else: "3524 01.12" gives "35240112".
QString digitos(const QString& texto) {
    QString d;
    for (const QChar c : texto) {
        if (c.isDigit()) {
            d += c;
        }
    }
    return d;
}

db::ClientDataSet& cabecalho(Tfrmmov_nota_fiscal_compra& janela) {
    return janela.nota().cdsnota_fiscal_compra;
}

// A row being inserted counts even while the dataset is still empty, so a new invoice not yet
// posted can be read and changed like a stored one.
bool temLinha(db::ClientDataSet& c) {
    return c.active() && (!c.isEmpty() || c.state() == Estado::Insert);
}

// Gives an empty string when there is no row, so callers can test the text without checking the
// dataset first.
QString coluna(db::ClientDataSet& c, const char* nome) {
    return temLinha(c) ? c.fieldByName(nome).asString() : QString();
}

// Calls edit() only when the row is in neither state; an insert in progress stays an insert.
void editaCabecalho(db::ClientDataSet& c) {
    if (c.state() != Estado::Edit && c.state() != Estado::Insert) {
        c.edit();
    }
}

bool habilitado(Tfrmmov_nota_fiscal_compra& janela, const char* botao) {
    QWidget* w = janela.campo(QString::fromLatin1(botao));
    return w && w->isEnabled();
}

QLineEdit* editChave(Tfrmmov_nota_fiscal_compra& janela) {
    return qobject_cast<QLineEdit*>(janela.campo(QStringLiteral("edtidentificacao_arquivo_xml")));
}

// The stored file of the invoice shown, by its key and sender (diretorio_xml_compra its folder).
QString arquivoGuardado(db::ClientDataSet& c) {
    // Digits only decide whether there is a key; the path is built from the trimmed text as
    // stored. The global folder is set or cleared on each call, so it never keeps the folder of an
    // earlier invoice.
    const QString chave = coluna(c, "IDENTIFICACAO_ARQUIVO_XML").trimmed();
    if (digitos(chave).isEmpty()) {
        diretorio_xml_compra.clear();
        return {};
    }
    const QString arquivo = monta_caminho_xml_compra(chave, QString::number(c.fieldByName("FORNECEDOR").asInteger()));
    diretorio_xml_compra = QFileInfo(arquivo).path();
    return arquivo;
}

// Model 57 is the CT-e; any other model, or none, is handled as an NF-e by the callers.
bool conhecimento(db::ClientDataSet& c) {
    return coluna(c, "MODELO_DOCUMENTO_FISCAL") == QLatin1String("57");
}

// The temporary XML of a view: the key's digits and the kind. An invoice whose file was excluded
// has no key left; its text still carries the document's own.
QString arquivoTemporario(db::ClientDataSet& c) {
    QString chave = digitos(coluna(c, "CHAVE_ACESSO"));
    if (chave.isEmpty()) {
        static const QRegularExpression id(QStringLiteral("Id=\"(?:NFe|CTe)(\\d{44})\""));
        chave = id.match(coluna(c, "ARQUIVO_XML")).captured(1);
    }
    QDir().mkpath(obtem_diretorio_temp());
    // Folder and name are joined without a separator, so the temporary folder's path has to end in
    // one.
    return obtem_diretorio_temp() + chave + (conhecimento(c) ? QStringLiteral("-cte.xml") : QStringLiteral("-nfe.xml"));
}

// The document's XML as it was imported. Written as the bytes it declares (UTF-8), so that the
// view and the component read the supplier's accents as sent.
QString gravaXmlTemporario(db::ClientDataSet& c) {
    const QString arquivo = arquivoTemporario(c);
    QFile f(arquivo);
    // The count written is compared with the bytes after conversion, not with the characters of
    // the text: an accented letter takes two bytes in UTF-8. The file is closed when f goes out of
    // scope, before the caller opens it by name.
    const QByteArray bytes = c.fieldByName("ARQUIVO_XML").asString().toUtf8();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        throw std::runtime_error("Não foi possível gravar " + arquivo.toStdString());
    }
    return arquivo;
}

// The NF-e or CT-e reader of the window takes the file; false when it is not such a document.
bool carregaNFe(XmlNotaCompra& e, const QString& arquivo) {
    // Cleared first, so that Count() speaks of this file alone. A refused file, an exception and a
    // file without any document all give false; after true the document stays loaded in the
    // window's component.
    e.nfe.NotasFiscais.Clear();
    try {
        return e.nfe.NotasFiscais.CarregaArquivo(arquivo.toStdString()) && e.nfe.NotasFiscais.Count() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace xml_nota

using namespace xml_nota;

void liga_xml_nota_compra(Tfrmmov_nota_fiscal_compra& janela) {
    // Called for its effect: it creates the components along with the window.
    estado(janela);
    db::ClientDataSet& c = cabecalho(janela);
    // Fields are made again at each open: the key's rule follows them.
    const auto ligaChave = [](db::ClientDataSet& ds) {
        if (db::Field* f = ds.findField("IDENTIFICACAO_ARQUIVO_XML")) {
            // Blanks alone are removed, and a key left empty becomes NULL in CHAVE_ACESSO rather
            // than an empty text. The handler writes to a different field, so it does not set
            // itself off again.
            f->onChange = [&ds](db::Field& identificacao) {
                const QString chave = identificacao.asString().remove(QLatin1Char(' '));
                ds.fieldByName("CHAVE_ACESSO").setValue(chave.isEmpty() ? db::Value() : db::Value(chave));
            };
        }
    };
    // The earlier handler is captured before the assignment replaces it, and runs first. A second
    // call of this function would chain one more link, which is why it belongs to the window's
    // creation.
    c.afterOpen = [anterior = c.afterOpen, ligaChave](db::ClientDataSet& ds) {
        if (anterior) {
            anterior(ds);
        }
        ligaChave(ds);
    };
    // A dataset that is already open will not fire afterOpen until its next opening, so its
    // present fields get the rule now.
    if (c.active()) {
        ligaChave(c);
    }
}

fiscal::TZxNFe& componente_nfe_compra(Tfrmmov_nota_fiscal_compra& janela) {
    XmlNotaCompra& e = estado(janela);
    e.configura();
    return e.nfe;
}

fiscal::cte::TZxCTe& componente_cte_compra(Tfrmmov_nota_fiscal_compra& janela) {
    XmlNotaCompra& e = estado(janela);
    e.configura();
    return e.cte;
}

// The highest NSU wins: with a "Resumido" row at 100 and a "Completo" row at 250, the result is
// "Completo".
QString consulta_registro_nf_destinada(const QString& chave) {
    db::Statement st(dm->Firebird,
                     "SELECT FIRST 1 TIPO_XML FROM MOV_REGISTRO_NF_DESTINADA WHERE CHAVE_ACESSO = :CHAVE_ACESSO "
                     "AND EVENTO IS NULL ORDER BY NSU DESC");
    st.param("CHAVE_ACESSO") = chave;
    st.execute();
    const QString tipo = st.next() ? st.field(0).asString() : QString();
    st.close();
    return tipo;
}

void edtidentificacao_arquivo_xml_compraEnter(Tfrmmov_nota_fiscal_compra& janela) {
    estado(janela).digitos_ao_entrar = digitos(coluna(cabecalho(janela), "IDENTIFICACAO_ARQUIVO_XML"));
}

// Runs from the typed key to the import. Both global paths are cleared first, so the test near the
// end cannot pick up the file of an earlier document. Unchanged digits end the method there, which
// keeps a second Enter on the same key from importing again.
void edtidentificacao_arquivo_xml_compraKeyDown(Tfrmmov_nota_fiscal_compra& janela) {
    XmlNotaCompra& e = estado(janela);
    fiscal::caminho_arquivo_auxiliar.clear();
    arquivo_xml_compra.clear();
    QLineEdit* edit = editChave(janela);
    const QString chave = digitos(edit ? edit->text() : QString());
    if (chave == e.digitos_ao_entrar) {
        return;
    }
    if (chave.size() != 44) {
        if (!chave.isEmpty()) {
            mostra_mensagem(QStringLiteral("Chave de Acesso inválida"));
        }
        db::ClientDataSet& c = cabecalho(janela);
        if (temLinha(c)) {
            editaCabecalho(c);
            // Setting the field to NULL also empties CHAVE_ACESSO through the rule set in
            // liga_xml_nota_compra.
            c.fieldByName("IDENTIFICACAO_ARQUIVO_XML").setValue(db::Value());
        }
        if (edit) {
            edit->clear();
            edit->setModified(false);
        }
        // Forgets the old digits too: if key A was there on entering and a short key was refused,
        // typing A again now differs from the empty text and is fetched.
        e.digitos_ao_entrar.clear();
        return;
    }
    // The model follows the state (2 digits), year and month (4) and CNPJ (14) in the access key;
    // 2 + 4 + 14 = 20, so it starts at zero-based position 20.
    const QString modelo = chave.mid(20, 2);
    if (modelo == QLatin1String("57")) {
        importa_xml_cte(janela, QString());
        return;
    }
    // Other models, such as 65, end here without a message and without an import.
    if (modelo != QLatin1String("55")) {
        return;
    }
    // The local register is asked first, and the distribution service only when it has no row for
    // the key. The query's outcome is then read from the register again, not from the call.
    e.tipo_xml = consulta_registro_nf_destinada(chave);
    if (e.tipo_xml.isEmpty()) {
        fiscal::consulta_distribuicao_dfe(chave, QString(), QString());
        e.tipo_xml = consulta_registro_nf_destinada(chave);
    }
    const QString dfe = obtem_diretorio_dfe_empresa() + chave + QStringLiteral("-nfe.xml");
    // A full document in the register whose file is not in the DF-e folder (it came by the
    // key's query) is written there from the register, without a new acknowledgement.
    if (e.tipo_xml == QLatin1String("Resumido") ||
        (e.tipo_xml == QLatin1String("Completo") && !QFile::exists(dfe))) {
        fiscal::baixa_xml_completo_nfe(chave);
        // Read again because the download may have turned a summary into a full document; the copy
        // below needs both "Completo" and the file in the folder.
        e.tipo_xml = consulta_registro_nf_destinada(chave);
    }
    if (e.tipo_xml == QLatin1String("Completo") && QFile::exists(dfe)) {
        fiscal::caminho_arquivo_auxiliar = dfe;
        QDir().mkpath(obtem_diretorio_temp());
        arquivo_xml_compra = obtem_diretorio_temp() + chave + QStringLiteral("-nfe.xml");
        copia_arquivo(dfe, arquivo_xml_compra, false, false);
    }
    // The path is still empty when no full document was obtained; the user is then asked for the
    // file instead.
    if (!arquivo_xml_compra.isEmpty() && QFile::exists(arquivo_xml_compra)) {
        QApplication::processEvents();
        importa_xml_nfe(janela, arquivo_xml_compra);
    } else {
        cbselecionar_arquivo_xml_compraClick(janela);
    }
}

void cbselecionar_arquivo_xml_compraClick(Tfrmmov_nota_fiscal_compra& janela) {
    if (!habilitado(janela, "btngravar")) {
        return;
    }
    const QString arquivo = ui::messageDriver().chooseFile(QStringLiteral("XML files|*.xml"));
    if (arquivo.isEmpty()) {
        return;
    }
    // The NF-e reader is tried first, and whatever it does not accept goes to the CT-e import,
    // including a file that is neither.
    if (carregaNFe(estado(janela), arquivo)) {
        importa_xml_nfe(janela, arquivo);
    } else {
        importa_xml_cte(janela, arquivo);
    }
}

void cbexcluir_arquivo_xml_compraClick(Tfrmmov_nota_fiscal_compra& janela) {
    if (habilitado(janela, "btnalterar") || !permite_gravar_tela) {
        return;
    }
    db::ClientDataSet& c = cabecalho(janela);
    if (coluna(c, "IDENTIFICACAO_ARQUIVO_XML").trimmed().isEmpty()) {
        mostra_mensagem(QStringLiteral("A Nota Fiscal Não Possui o Arquivo XML. Impossível Excluir o Arquivo XML."));
        return;
    }
    if (!mostra_confirmacao(QStringLiteral("Deseja realmente excluir o arquivo XML vinculado a Nota Fiscal?"))) {
        return;
    }
    const QString arquivo = arquivoGuardado(c);
    arquivo_xml_compra = arquivo;
    // Without the file the method stops before touching the header, so the invoice keeps its key.
    if (arquivo.isEmpty() || !QFile::exists(arquivo)) {
        mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Localizar o Arquivo XML. Verifique..."));
        return;
    }
    // The file stays until the save that empties the key has committed: leaving without
    // saving keeps an invoice whose file is still there.
    XmlNotaCompra& e = estado(janela);
    // All three values must be taken before the key is set to NULL below. The key is kept
    // untrimmed, since the query after the save compares it with the stored column.
    e.arquivo_excluido = arquivo;
    e.chave_excluida = c.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString();
    e.fornecedor_excluido = c.fieldByName("FORNECEDOR").asInteger();
    editaCabecalho(c);
    c.fieldByName("IDENTIFICACAO_ARQUIVO_XML").setValue(db::Value());
}

void apos_gravar_xml_nota_compra(Tfrmmov_nota_fiscal_compra& janela) {
    XmlNotaCompra& e = estado(janela);
    const QString arquivo = e.arquivo_excluido;
    // The pending exclusion is consumed by the first save that follows, whatever the outcome. If
    // the header has a key again by then, the file is kept.
    e.arquivo_excluido.clear();
    if (arquivo.isEmpty() || !coluna(cabecalho(janela), "IDENTIFICACAO_ARQUIVO_XML").trimmed().isEmpty()) {
        return;
    }
    // Another invoice still naming the file (the exclusion was left for another save) keeps it.
    db::Statement st(dm->Firebird,
                     "SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :FORNECEDOR "
                     "AND IDENTIFICACAO_ARQUIVO_XML = :IDENTIFICACAO_ARQUIVO_XML");
    st.param("EMPRESA") = empresa_atual;
    st.param("FORNECEDOR") = e.fornecedor_excluido;
    st.param("IDENTIFICACAO_ARQUIVO_XML") = e.chave_excluida;
    st.execute();
    // One invoice of this company and sender still holding the key is enough to keep the file;
    // only a count of 0 lets it be removed.
    const bool nomeado = st.next() && st.field(0).asInteger() > 0;
    st.close();
    if (nomeado || !QFile::exists(arquivo)) {
        return;
    }
    QFile::remove(arquivo);
    if (QFile::exists(arquivo)) {
        mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Excluir o Arquivo XML. Verifique..."));
    }
}

void btnvisualizar_xmlClick(Tfrmmov_nota_fiscal_compra& janela) {
    db::ClientDataSet& c = cabecalho(janela);
    if (coluna(c, "ARQUIVO_XML").isEmpty()) {
        mostra_mensagem(QStringLiteral("Não foi possível localizar o arquivo XML no banco de dados do sistema."));
        return;
    }
    abre_navegador(gravaXmlTemporario(c));
}

void btnvisualizar_pdfClick(Tfrmmov_nota_fiscal_compra& janela) {
    db::ClientDataSet& c = cabecalho(janela);
    // The XML held in the database comes first; the stored file is used only when that column is
    // empty.
    arquivo_xml_compra = coluna(c, "ARQUIVO_XML").isEmpty() ? arquivoGuardado(c) : gravaXmlTemporario(c);
    if (arquivo_xml_compra.isEmpty() || !QFile::exists(arquivo_xml_compra)) {
        mostra_mensagem(QStringLiteral("Arquivo XML não encontrado."));
        return;
    }
    XmlNotaCompra& e = estado(janela);
    e.configura();
    // The PDF the layout wrote (named by the document's key) is the one opened.
    QString pdf;
    if (conhecimento(c)) {
        // Cleared before loading so that item 0 is the document of this file. The PDF path is read
        // only after printing; a failed load leaves it empty and leads to the message below.
        e.cte.Conhecimentos.Clear();
        if (e.cte.Conhecimentos.CarregaArquivo(arquivo_xml_compra.toStdString())) {
            e.cte.Conhecimentos.ObtemItem(0).ImprimePDF();
            pdf = e.dacte.ArquivoPDF();
        }
    } else {
        e.nfe.NotasFiscais.Clear();
        if (e.nfe.NotasFiscais.CarregaArquivo(arquivo_xml_compra.toStdString())) {
            e.nfe.NotasFiscais.ObtemItem(0).ImprimePDF();
            pdf = e.danfe.ArquivoPDF();
        }
    }
    if (pdf.isEmpty()) {
        mostra_mensagem(QStringLiteral("Arquivo XML não encontrado."));
        return;
    }
    abre_arquivo_anexo(pdf);
}

void monta_menu_itens_xml_compra(Tfrmmov_nota_fiscal_compra& janela) {
    QTableView* grade = janela.tabela(Tfrmmov_nota_fiscal_compra::GradeItens);
    // The action's object name marks the menu as already made, so further calls add nothing.
    if (!grade || grade->findChild<QAction*>(QStringLiteral("btnremover_relacionamento_xml"))) {
        return;
    }
    auto* remover = new QAction(QStringLiteral("Remover Relacionamento XML"), grade);
    remover->setObjectName(QStringLiteral("btnremover_relacionamento_xml"));
    // With this policy the grid shows its own actions as the context menu, so no menu object is
    // needed. The grid owns the action, and the window as the connection's context ends the
    // connection when it is destroyed.
    grade->setContextMenuPolicy(Qt::ActionsContextMenu);
    grade->addAction(remover);
    QObject::connect(remover, &QAction::triggered, &janela,
                     [&janela] { ui::Janela::executa([&janela] { btnremover_relacionamento_xmlClick(janela); }); });
}

// Deletes the stored link between the supplier's product code and the company's product, taken
// from the current item; the item itself is not changed.
void btnremover_relacionamento_xmlClick(Tfrmmov_nota_fiscal_compra& janela) {
    db::ClientDataSet& itens = janela.nota().cdsit_nota_fiscal_compra;
    if (!temLinha(itens)) {
        return;
    }
    // When the company also matches by description, one supplier code may have several links, and
    // only the one with this item's description goes. The same flag decides the SQL text and the
    // binding below, which must agree.
    const bool descricao = verifica_parametro_empresa(QStringLiteral("PESQUISA_GRADE_DESCRICAO"));
    db::Statement st(dm->Firebird,
                     std::string("DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR WHERE EMPRESA = :EMPRESA "
                                 "AND FORNECEDOR = :FORNECEDOR AND PRODUTO = :PRODUTO AND CODIGO_BARRA = :CODIGO_BARRA") +
                         (descricao ? " AND DESCRICAO_FORNECEDOR = :DESCRICAO_FORNECEDOR" : ""));
    st.param("EMPRESA") = empresa_atual;
    st.param("FORNECEDOR") = cabecalho(janela).fieldByName("FORNECEDOR").asInteger();
    st.param("PRODUTO") = itens.fieldByName("PRODUTO").asInteger();
    st.param("CODIGO_BARRA") = itens.fieldByName("CODIGO_PRODUTO_XML").asString();
    if (descricao) {
        st.param("DESCRICAO_FORNECEDOR") = itens.fieldByName("DESCRICAO_PRODUTO_XML").asString();
    }
    st.execute();
    st.close();
    mostra_mensagem(QStringLiteral("Relacionamento XML excluido com sucesso."));
}

}  // namespace zx
