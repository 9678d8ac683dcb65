/*
 * Fetches from the tax authority the documents issued against the company, keeps them in
 * MOV_REGISTRO_NF_DESTINADA and sends the recipient's manifestations about them. A query walks
 * forward by NSU or asks for one access key; its replies become register rows with the XML as
 * received. To get a full XML, baixa_xml_completo_nfe first acknowledges a pending note, then
 * repeats the key query until the complete document is in the register, and writes it to a file.
 * The routines share ZxDFe, the register's dataset and empresa_atual. ZxDFe must already hold the
 * company's settings, because nothing here applies them.
 */
#include "fiscal/config/distribuicao_dfe.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStringList>
#include <QTimer>

#include <map>
#include <optional>

#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/config/autenticidade_documento.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/nfe/nfe_mensagens.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "platform/db/statement.h"

namespace zx::fiscal {
namespace {

// Picks a text by number, the list starting at primeiro. With primeiro 3, value 4 is index 1, the
// second text; a value outside the list gives an empty string, which callers can test.
QString texto_de(int valor, std::initializer_list<const char*> textos, int primeiro = 0) {
    const int i = valor - primeiro;
    if (i < 0 || i >= static_cast<int>(textos.size())) {
        return {};
    }
    return QString::fromUtf8(*(textos.begin() + i));
}

QString qtexto(const std::string& s) {
    return QString::fromStdString(s);
}

db::Value data_hora(TDateTime dt) {
    // A zero date means the document did not bring one; it becomes a null column and not a false
    // early date.
    if (dt.valor == 0) {
        return {};
    }
    const PartesDataHora p = DecodificaDataHora(dt);
    return db::Value(QDateTime(QDate(p.ano, p.mes, p.dia), QTime(p.hora, p.minuto, p.segundo)));
}

// Goes through relogio(), the clock the rest of the program uses, and drops the milliseconds.
TDateTime agora_fiscal() {
    const QDateTime a = relogio();
    return CodificaDataHora(a.date().year(), a.date().month(), a.date().day(), a.time().hour(),
                            a.time().minute(), a.time().second());
}

QString cnpj_empresa() {
    return somente_numeros(campo_empresa("CNPJ_CPF"));
}

// Only an access key of 44 digits may name a row's file or be asked for.
bool chave_valida(const QString& chave) {
    if (chave.size() != 44) {
        return false;
    }
    for (QChar c : chave) {
        // isDigit() also accepts digits of other scripts, so the second test limits the key to
        // ASCII 0 to 9.
        if (!c.isDigit() || c.unicode() > 127) {
            return false;
        }
    }
    return true;
}

// The earlier register row of a key that is not an event: what a later document of the key
// keeps from it.
struct LinhaAnterior {
    QString ie, nome, status, tipo_nota, situacao;
    db::Value data_manifestacao, total, situacao_nota;
};

// Looks for a row of the key whose EVENTO is null, so that a correction or cancellation row is not
// taken for the note itself. Nothing is returned when the key is new to the company.
std::optional<LinhaAnterior> linha_anterior(const QString& chave) {
    db::Statement st(
        dm->Firebird,
        R"sql(SELECT FIRST 1 IE, NOME_DESTINATARIO, DATA_MANIFESTACAO, TOTAL, STATUS, TIPO_NOTA_FISCAL, SITUACAO, SITUACAO_NOTA_FISCAL FROM MOV_REGISTRO_NF_DESTINADA WHERE (EMPRESA = :EMPRESA) AND (CHAVE_ACESSO = :CHAVE_ACESSO) AND (EVENTO IS NULL))sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("CHAVE_ACESSO") = chave;
    st.execute();
    if (!st.next()) {
        return std::nullopt;
    }
    LinhaAnterior l;
    l.ie = st.fieldByName("IE").asString();
    l.nome = st.fieldByName("NOME_DESTINATARIO").asString();
    l.status = st.fieldByName("STATUS").asString();
    l.tipo_nota = st.fieldByName("TIPO_NOTA_FISCAL").asString();
    l.situacao = st.fieldByName("SITUACAO").asString();
    l.data_manifestacao = st.fieldByName("DATA_MANIFESTACAO");
    l.total = st.fieldByName("TOTAL");
    l.situacao_nota = st.fieldByName("SITUACAO_NOTA_FISCAL");
    return l;
}

// Lets a query be repeated over the same range, for instance from a past date, without adding the
// same document twice. The NSU is tested per company.
bool nsu_registrado(const std::string& nsu) {
    db::Statement st(
        dm->Firebird,
        R"sql(SELECT FIRST 1 NUMERO FROM MOV_REGISTRO_NF_DESTINADA WHERE EMPRESA = :EMPRESA AND NSU = :NSU)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("NSU") = qtexto(nsu);
    st.execute();
    return st.next();
}

int proximo_numero() {
    db::Statement st(
        dm->Firebird,
        R"sql(SELECT MAX(NUMERO) AS NUMERO FROM MOV_REGISTRO_NF_DESTINADA WHERE EMPRESA = :EMPRESA)sql");
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    // MAX over no rows still returns one row, holding null; hence the isNull test, which makes a
    // company's first number 1.
    return (st.next() && !st.fieldByName("NUMERO").isNull() ? st.fieldByName("NUMERO").asInteger()
                                                            : 0) +
           1;
}

void define(db::ClientDataSet& ds, const char* campo, const db::Value& valor) {
    ds.fieldByName(campo).setValue(valor);
}

// One distributed document as a new register row, with its XML as received. False when it is
// not one the register keeps.
bool registra_documento(const TdocZipCollectionItem& d) {
    // Of the complete events only correction letters and cancellations are kept; others, such as
    // the manifestations, make no row.
    const bool evento_completo =
        d.SchemaConhecido && d.schema == schprocEventoNFe &&
        (d.procEvento.tpEvento == tevCCe || d.procEvento.tpEvento == tevCancelamento);
    const bool resumo = d.SchemaConhecido && (d.schema == schresNFe || d.schema == schprocNFe);
    // An event names its note in procEvento; a summary and a full note both carry the key in
    // resDFe. Another kind leaves the key empty and is refused below, before a number is taken or
    // a row is added.
    const QString chave = qtexto(evento_completo ? d.procEvento.chDFe
                                 : resumo        ? d.resDFe.chDFe
                                                 : "");
    if ((!evento_completo && !resumo) || !chave_valida(chave)) {
        return false;
    }
    const int numero = proximo_numero();
    // Read before the new row is built, since a key often arrives more than once: first as a
    // summary, later complete, perhaps followed by an event.
    const std::optional<LinhaAnterior> anterior = linha_anterior(chave);
    db::ClientDataSet& ds = dm->cdsregistro_nf_destinada;
    ds.append();
    define(ds, "EMPRESA", empresa_atual);
    define(ds, "NUMERO", numero);
    define(ds, "NSU", qtexto(d.NSU));
    define(ds, "CHAVE_ACESSO", chave);
    // In the 44-digit key the model takes positions 20 and 21 counted from zero, the series 22 to
    // 24 and the number 25 to 33. A key with "001" and "000000123" there is series 001, number
    // 000000123, leading zeros included.
    define(ds, "NUMERO_NOTA_FISCAL", chave.mid(25, 9));
    define(ds, "SERIE_NOTA_FISCAL", chave.mid(22, 3));
    define(ds, "EXCLUIDA", QStringLiteral("Não"));
    define(ds, "DUPLICADA", QStringLiteral("Não"));
    // The manifestation state passes from the earlier row to the new one. Without this, a note
    // already acknowledged would become "Pendente" again when its full XML arrives.
    define(ds, "SITUACAO",
           anterior && !anterior->situacao.isEmpty() ? anterior->situacao
                                                     : QStringLiteral("Pendente"));
    const QString nome = qtexto(d.resDFe.xNome);
    const QString ie = qtexto(d.resDFe.IE);
    // What the document says wins; the earlier row fills in only when the new text is empty. The
    // state registration follows the same rule.
    define(ds, "NOME_DESTINATARIO", !nome.isEmpty() || !anterior ? nome : anterior->nome);
    define(ds, "IE", !ie.isEmpty() || !anterior ? ie : anterior->ie);
    // An event's summary part is empty and reads as its first value.
    const QString status = descreve_situacao_nfe_dfe(d.resDFe.cSitNFe);
    define(ds, "STATUS", !status.isEmpty() || !anterior ? status : anterior->status);
    // The column counts from 1 while the enumeration counts from 0, so the value 0, "Autorizada",
    // is stored as 1.
    define(ds, "SITUACAO_NOTA_FISCAL",
           !status.isEmpty() || !anterior ? db::Value(static_cast<int>(d.resDFe.cSitNFe) + 1)
                                          : anterior->situacao_nota);
    if (anterior) {
        define(ds, "DATA_MANIFESTACAO", anterior->data_manifestacao);
    }
    if (evento_completo) {
        const TprocEvento& e = d.procEvento;
        define(ds, "CNPJ_CPF", formata_cnpj(qtexto(e.CNPJ)));
        // An event has one moment, so issue and authorisation dates both receive it.
        define(ds, "EMISSAO", data_hora(e.dhEvento));
        define(ds, "AUTORIZACAO", data_hora(e.dhEvento));
        define(ds, "TIPO_XML", descreve_tipo_xml_dfe(3));
        // An event brings neither the note's type nor its total, so they are copied from the
        // note's row when there is one and otherwise stay unset.
        if (anterior) {
            define(ds, "TIPO_NOTA_FISCAL", anterior->tipo_nota);
            define(ds, "TOTAL", anterior->total);
        }
        define(ds, "PROTOCOLO_ENVIO", qtexto(e.detEvento.nProt));
        define(ds, "EVENTO", qtexto(std::string(ConverteCodigoEvento(e.tpEvento))));
        define(ds, "EVENTO_SEQUENCIA", e.nSeqEvento);
        define(ds, "EVENTO_DESCRICAO", qtexto(e.detEvento.descEvento));
        QString id = qtexto(e.Id);
        // The event's Id attribute starts with the letters "ID"; the column keeps what follows
        // them.
        if (id.startsWith(QLatin1String("ID"))) {
            id.remove(0, 2);
        }
        define(ds, "EVENTO_CHAVE_ACESSO", id);
        define(ds, "EVENTO_JUSTIFICATIVA", qtexto(e.detEvento.xJust));
        define(ds, "EVENTO_CORRECAO", qtexto(e.detEvento.xCorrecao));
    } else {
        const TresDFe& r = d.resDFe;
        define(ds, "CNPJ_CPF", formata_cnpj(qtexto(r.CNPJouCPF)));
        define(ds, "EMISSAO", data_hora(r.dhEmi));
        define(ds, "AUTORIZACAO", data_hora(r.dhRecbto));
        // 2 reads "Completo" and 0 "Resumido". The first text is what completa() looks for when a
        // download needs the full XML, so the two must stay the same.
        define(ds, "TIPO_XML", descreve_tipo_xml_dfe(d.schema == schprocNFe ? 2 : 0));
        define(ds, "TIPO_NOTA_FISCAL", descreve_tipo_nota_dfe(r.tpNF));
        define(ds, "TOTAL", r.vNF.ParaDouble());
        define(ds, "PROTOCOLO_ENVIO", qtexto(r.nProt));
    }
    ds.post();
    // The row has to reach the database here, since the XML is added below by an UPDATE that finds
    // it by company and number.
    if (!grava_registros_nf_destinada()) {
        // The refused row was shown by the register's error hook; it is not kept pending.
        ds.cancelUpdates();
        // True tells that the document was of a kind the register keeps, not that its row was
        // saved.
        return true;
    }
    db::Statement st(
        dm->Firebird,
        R"sql(UPDATE MOV_REGISTRO_NF_DESTINADA SET ARQUIVO_XML = :ARQUIVO_XML WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql");
    // Bound as a blob of the received bytes and not as text: a change of encoding would break the
    // signature.
    st.param("ARQUIVO_XML") = db::Value::blob(d.XML);
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = numero;
    st.execute();
    return true;
}

// The stored NSU as a number ("" and garbage as 0).
long long numero_nsu(const std::string& nsu) {
    // NSUs are compared as numbers because their texts can differ in leading zeros:
    // "000000000000123" and "123" are the same position.
    bool ok = false;
    const long long n = qtexto(nsu).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

void espera(int ms) {
    // When the hook is set it takes over the wait entirely, and no time passes here unless the
    // hook spends it.
    if (espera_download_xml) {
        espera_download_xml(ms);
        return;
    }
    // A nested event loop keeps the windows repainting and answering during the wait, which a
    // plain sleep would not.
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

// What the query says of a distributed document nothing vouches for; empty when something does.
// A full document counts as the imports count one: its issuer's signature, a certificate that
// chains to a trusted root and, for the NF-e, its authorisation protocol about that signature
// (the authority that sent it is not asked again). A summary carries no signature: it is the
// authority's own word over its verified connection, and makes no row but the register's; the
// full XML is checked again when it is imported.
std::string aviso_documento_distribuido(const TdocZipCollectionItem& item) {
    TVerificacaoAssinatura v = item.VerificacaoAssinatura;
    // A document that already failed the check made on receipt keeps that result and reason; one
    // that passed goes through the stricter check against the trusted roots.
    if (v.Verificada()) {
        // The protocol is demanded of a full NF-e only, because the other kinds do not come with
        // that authorisation.
        const bool com_protocolo = item.SchemaConhecido && item.schema == schprocNFe;
        v = VerificaAutenticidadeDFe(item.XML, pasta_autoridades_confiaveis().toStdString(),
                                     com_protocolo);
    }
    // Not verified is different from failed: it is the state of a document with no signature to
    // judge, and it gives no warning.
    if (v.Situacao == saNaoVerificada || v.Verificada()) {
        return {};
    }
    return "Documento NSU " + item.NSU + ": assinatura não verificada (" + v.Motivo + ")";
}

// What each document received in this run whose signature failed was told with, by company
// and NSU: the register has no column for it.
std::map<std::pair<int, QString>, QString>& assinaturas_nao_verificadas() {
    // Lives as long as the program and is empty again after a restart. The company is part of the
    // key because NSUs are numbered separately for each recipient.
    static std::map<std::pair<int, QString>, QString> avisos;
    return avisos;
}

struct LinhaChave {
    QString nsu, situacao, tipo_xml;
    // Kept as bytes, since this is what is written to the file of the downloaded note.
    std::string xml;
};

// Reads the key's rows with their XML in the order they were registered. Event rows are included,
// because EVENTO is not filtered here.
std::vector<LinhaChave> linhas_chave(const QString& chave) {
    db::Statement st(
        dm->Firebird,
        R"sql(SELECT NSU, CHAVE_ACESSO, SITUACAO, TIPO_XML, ARQUIVO_XML FROM MOV_REGISTRO_NF_DESTINADA WHERE EMPRESA = :EMPRESA AND CHAVE_ACESSO = :CHAVE_ACESSO ORDER BY NUMERO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("CHAVE_ACESSO") = chave;
    st.execute();
    std::vector<LinhaChave> linhas;
    while (st.next()) {
        linhas.push_back({st.fieldByName("NSU").asString(), st.fieldByName("SITUACAO").asString(),
                          st.fieldByName("TIPO_XML").asString(),
                          st.fieldByName("ARQUIVO_XML").asBytes()});
    }
    return linhas;
}

// Returns the earliest complete note of the key, or null. "Evento Completo" does not match. The
// pointer leads into the given vector, so it is lost when the vector is replaced and must be
// looked up again.
const LinhaChave* completa(const std::vector<LinhaChave>& linhas) {
    for (const LinhaChave& l : linhas) {
        if (l.tipo_xml == QLatin1String("Completo")) {
            return &l;
        }
    }
    return nullptr;
}

}  // namespace

QString aviso_assinatura_distribuida(const QString& nsu) {
    const auto& avisos = assinaturas_nao_verificadas();
    // Uses find and not the index operator, which would add an empty warning for each NSU asked
    // about.
    auto i = avisos.find({empresa_atual, nsu});
    return i == avisos.end() ? QString() : i->second;
}

// The manifestation codes run from 3 to 6, in the order of these texts; 4 is "Ciência da Emissão".
// Other codes give an empty string.
QString descreve_evento_manifestacao(int tipo) {
    return texto_de(tipo,
                    {"Confirmação da Operação", "Ciência da Emissão", "Desconhecimento da Operação",
                     "Operação não Realizada"},
                    3);
}

// These texts are stored in SITUACAO, and baixa_xml_completo_nfe compares against "Ciência da
// Emissão". Changing one here means changing the comparison and the rows already stored.
QString descreve_situacao_manifestacao(int tipo) {
    return texto_de(tipo, {"Confirmada", "Ciência da Emissão", "Desconhecida", "Não Realizada"}, 3);
}

QString descreve_tipo_xml_dfe(int tipo) {
    return texto_de(tipo, {"Resumido", "Evento Resumido", "Completo", "Evento Completo"});
}

QString descreve_situacao_nfe_dfe(int situacao) {
    return texto_de(situacao, {"Autorizada", "Denegada", "Cancelada"});
}

QString descreve_tipo_nota_dfe(int tipo) {
    return texto_de(tipo, {"Entrada", "Saída"});
}

// Highest NSU on record for the company, as plain digits. An empty register, an unreadable one or
// a value that is not a positive number gives "0", the start of the sequence.
QString obtem_ultimo_nsu_distribuicao() {
    try {
        db::Statement st(
            dm->Firebird,
            R"sql(SELECT MAX(CASE WHEN NSU = '' THEN 0 ELSE NSU END) AS NSU FROM MOV_REGISTRO_NF_DESTINADA WHERE EMPRESA = :EMPRESA)sql");
        st.param("EMPRESA") = empresa_atual;
        st.execute();
        if (st.next() && !st.fieldByName("NSU").isNull()) {
            const long long n = numero_nsu(st.fieldByName("NSU").asString().toStdString());
            if (n > 0) {
                return QString::number(n);
            }
        }
    } catch (const std::exception&) {
        // A register the database cannot read starts from the beginning.
    }
    return QStringLiteral("0");
}

// Chooses where the query begins: a date has precedence over an NSU, and with neither it continues
// from the last one registered. A date is turned into the lowest NSU among registered documents
// issued on or after it, so it can only go back over documents already in the register.
QString obtem_nsu_inicial_distribuicao(const QString& nsu, const QString& data) {
    if (!data.trimmed().isEmpty()) {
        db::Statement st(
            dm->Firebird,
            R"sql(SELECT MIN(d.NSU) AS NSU FROM MOV_REGISTRO_NF_DESTINADA d WHERE d.EMPRESA = :EMPRESA and d.EMISSAO >= :DATA)sql");
        st.param("EMPRESA") = empresa_atual;
        // The screens pass "dd/mm/yyyy"; the register's own form is "dd.mm.yyyy".
        QDate dia = QDate::fromString(data.trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
        if (!dia.isValid()) {
            dia = QDate::fromString(data.trimmed().left(10), QStringLiteral("dd.MM.yyyy"));
        }
        st.param("DATA") = db::Value(QDateTime(dia, QTime(0, 0)));
        st.execute();
        return st.next() ? st.fieldByName("NSU").asString() : QString();
    }
    if (!nsu.trimmed().isEmpty()) {
        return nsu.trimmed();
    }
    return obtem_ultimo_nsu_distribuicao();
}

bool grava_registros_nf_destinada() {
    // A closed dataset or one without changes counts as success, so callers may call this without
    // checking first.
    db::ClientDataSet& ds = dm->cdsregistro_nf_destinada;
    if (!ds.active() || ds.changeCount() == 0) {
        return true;
    }
    return salva_alteracoes(dm->Firebird, ds);
}

// Works in two ways. With a key it makes a single request and stays quiet unless there are
// warnings. Without one it keeps asking from the NSU reached so far, with a progress bar and a
// closing message. New documents are found through the register's rows.
bool consulta_distribuicao_dfe(const QString& chave, const QString& nsu, const QString& data) {
    const bool por_chave = !chave.trimmed().isEmpty();
    TZxNFe& dfe = componentes_fiscais().ZxDFe;
    db::ClientDataSet& ds = dm->cdsregistro_nf_destinada;
    // Closes the register's dataset however the function is left, an exception from the database
    // included.
    struct Fecha {
        db::ClientDataSet& ds;
        ~Fecha() { ds.close(); }
    } fecha{ds};
    if (!por_chave) {
        inicia_barra_progresso(5, QStringLiteral("Buscando os Dados."));
        avanca_barra_progresso(1);
    }
    const std::string cnpj = cnpj_empresa().toStdString();
    const int uf = dfe.Configuracoes().WebServices().UFCodigo();
    // By key there is no position in the sequence, so the date and the NSU given are not used.
    std::string atual =
        por_chave ? std::string() : obtem_nsu_inicial_distribuicao(nsu, data).toStdString();
    int novos = 0;
    QStringList avisos;
    for (;;) {
        // ZxDFe is shared and keeps its contents, so notes, events and the previous reply are
        // cleared before each request.
        dfe.NotasFiscais.Clear();
        dfe.EventoNFe().evento.Clear();
        TDistribuicaoDFe& d = dfe.WebServices().DistribuicaoDFe;
        d.Limpa();
        try {
            if (por_chave) {
                dfe.ConsultaDistribuicaoChave(uf, cnpj, somente_numeros(chave).toStdString());
            } else {
                dfe.ConsultaDistribuicaoUltimoNSU(uf, cnpj, atual);
            }
        } catch (const std::exception& e) {
            mostra_mensagem(
                QStringLiteral("Erro ao consultar as notas destinadas ao CNPJ da empresa...\n\n") +
                QString::fromStdString(e.what()));
            // Ends the loop but not the function: documents stored from earlier replies remain and
            // are still reported below.
            break;
        }
        const TRetDistDFeInt& r = *d.RetornoDistribuicao;
        // The position that was asked for is kept, so that the end of the loop can tell whether
        // the reply moved past it.
        const std::string anterior = atual;
        if (!por_chave) {
            atual = r.ultNSU;
        }
        // 138 is the reply that brings documents; other codes skip the storing and end the loop
        // below.
        if (r.cStat == 138) {
            if (!por_chave) {
                inicia_barra_progresso(static_cast<int>(r.docZip.Count()) + 1,
                                       QStringLiteral("Salvando Notas Fiscais."));
            }
            dm->MOV_REGISTRO_NF_DESTINADA.param("EMPRESA") = empresa_atual;
            // Register numbers start at 1, so -1 matches nothing and the dataset opens empty,
            // ready to receive new rows without loading the whole register.
            dm->MOV_REGISTRO_NF_DESTINADA.param("NUMERO") = -1;
            ds.close();
            ds.open();
            for (size_t i = 0; i < r.docZip.Count(); ++i) {
                if (!por_chave) {
                    avanca_barra_progresso(1);
                }
                const TdocZipCollectionItem& item = r.docZip.ObtemItem(i);
                // A document that could not be unpacked is told and passed over: the reply's
                // others are stored and the NSU advances.
                if (!item.Erro.empty()) {
                    // The failure text joins the warnings shown at the end, so one bad document
                    // does not interrupt the run with a message of its own.
                    avisos << qtexto(item.Erro);
                    continue;
                }
                // A document whose signature fails is stored all the same, and told: the user
                // decides what to do with it.
                if (const std::string aviso = aviso_documento_distribuido(item); !aviso.empty()) {
                    avisos << qtexto(aviso);
                    assinaturas_nao_verificadas()[{empresa_atual, qtexto(item.NSU)}] =
                        qtexto(aviso);
                }
                // Tested after the signature, so a document registered in an earlier run still
                // gets its warning recorded for this one.
                if (nsu_registrado(item.NSU)) {
                    continue;
                }
                ++novos;
                registra_documento(item);
            }
        }
        if (por_chave || r.cStat != 138) {
            break;
        }
        // The authority's 138 alone would repeat for ever when its NSU stops moving: the query
        // ends once the NSU no longer advances or reaches the highest one.
        const long long ult = numero_nsu(r.ultNSU);
        // Asked from 100 with a highest NSU of 320, a reply ending at 150 leads to another request
        // from 150. The loop ends when a reply reaches 320, or when it ends at 150 again.
        if (ult <= numero_nsu(anterior) || ult >= numero_nsu(r.maxNSU)) {
            break;
        }
    }
    const QString nao_lidos = avisos.join(QLatin1Char('\n'));
    if (!por_chave) {
        finaliza_barra_progresso();
        mostra_mensagem(
            (novos > 0
                 ? QStringLiteral("Novos documentos localizados com sucesso. Realize a ciência da "
                                  "emissão para que seja disponibilizado o XML completo da NF-e.")
                 : QStringLiteral("Não foram localizados novos documentos.")) +
            (avisos.isEmpty() ? QString() : QStringLiteral("\n\n") + nao_lidos));
    } else if (!avisos.isEmpty()) {
        // By key a warning is the only thing shown; the caller reports whether the document was
        // found.
        mostra_mensagem(nao_lidos);
    }
    return false;
}

// Reuses the highest batch number found among rows whose STATUS is "Pendente", when it is above
// zero. Otherwise it gives the company's highest plus one: 13 after 12, or 1 when there is none.
int obtem_lote_manifestacao() {
    db::Statement st(
        dm->Firebird,
        R"sql(SELECT MAX(NUMERO_LOTE) AS LOTE FROM MOV_REGISTRO_NF_DESTINADA WHERE EMPRESA = :EMPRESA AND STATUS = 'Pendente')sql");
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    if (st.next() && !st.fieldByName("LOTE").isNull() && st.fieldByName("LOTE").asInteger() > 0) {
        return st.fieldByName("LOTE").asInteger();
    }
    db::Statement maior(
        dm->Firebird,
        R"sql(SELECT MAX(NUMERO_LOTE) AS LOTE FROM MOV_REGISTRO_NF_DESTINADA WHERE EMPRESA = :EMPRESA)sql");
    maior.param("EMPRESA") = empresa_atual;
    maior.execute();
    return (maior.next() && !maior.fieldByName("LOTE").isNull()
                ? maior.fieldByName("LOTE").asInteger()
                : 0) +
           1;
}

// Sends one manifestation and records the outcome on the key's rows. The event uses only the
// digits of the key, but the updates match it as given, so it must be passed in the form the
// register stores: 44 bare digits. Errors in sending are not caught here; they reach the caller.
void envia_manifestacao_destinatario(const QString& chave, int tipo, bool mostra_resultado,
                                     const QString& justificativa) {
    inicia_barra_progresso(0, QStringLiteral("Enviando manifestação do destinatário."));
    const FimBarraProgresso fecha;
    TZxNFe& dfe = componentes_fiscais().ZxDFe;
    dfe.NotasFiscais.Clear();
    // The event list must be empty, because the reply is read from item 0 after sending.
    dfe.EventoNFe().evento.Clear();
    const int lote = obtem_lote_manifestacao();
    TInfEvento& e = dfe.EventoNFe().evento.AdicionaNovo().infEvento;
    e.cOrgao = 91;
    e.chNFe = somente_numeros(chave).toStdString();
    // Padded to 14 digits, so a number stored without its leading zeros still has the length the
    // event requires.
    e.CNPJ = completa_zeros_esquerda(cnpj_empresa(), 14).toStdString();
    e.dhEvento = agora_fiscal();
    e.nSeqEvento = 1;
    // The code is the ordinal of the event type itself, which is why the manifestation texts start
    // at 3.
    e.tpEvento = static_cast<TdfeTipoEvento>(tipo);
    // Only "Operação não Realizada" carries a justification; a text given with another type is not
    // sent.
    if (tipo == 6) {
        e.detEvento.xJust = justificativa.toStdString();
    }
    dfe.EnviaEvento(lote);
    const TRetInfEvento& ret = dfe.EventoNFe().evento.ObtemItem(0).RetInfEvento;
    const QString situacao = descreve_situacao_manifestacao(tipo);
    // The authority already has this event, perhaps sent from elsewhere. The register catches up
    // on the situation alone: protocol, batch and date stay as they are, since this reply is not
    // the one that registered it. The message appears even when mostra_resultado is false.
    if (ret.cStat == 573) {
        db::Statement st(
            dm->Firebird,
            R"sql(UPDATE MOV_REGISTRO_NF_DESTINADA SET SITUACAO = :SITUACAO WHERE EMPRESA = :EMPRESA AND CHAVE_ACESSO = :CHAVE)sql");
        st.param("SITUACAO") = situacao;
        st.param("EMPRESA") = empresa_atual;
        st.param("CHAVE") = chave;
        st.execute();
        mostra_mensagem(QStringLiteral("Evento já registrado, alterando situação para \"") +
                        situacao + QStringLiteral("\"!\r\nRetorno da Resposta..: ") +
                        qtexto(ret.xMotivo));
    } else if (ret.cStat == 135) {
        // On acceptance the situation, protocol, batch and date are written together to the rows
        // of the key, whichever document each row holds.
        db::Statement st(
            dm->Firebird,
            R"sql(UPDATE MOV_REGISTRO_NF_DESTINADA SET SITUACAO = :SITUACAO, PROTOCOLO_ENVIO = :PROTOCOLO, NUMERO_LOTE = :LOTE, DATA_MANIFESTACAO = :DATA WHERE EMPRESA = :EMPRESA AND CHAVE_ACESSO = :CHAVE)sql");
        st.param("SITUACAO") = situacao;
        st.param("PROTOCOLO") = qtexto(ret.nProt);
        st.param("LOTE") = lote;
        // The day of the manifestation only, with the time set to midnight.
        st.param("DATA") = db::Value(QDateTime(relogio().date(), QTime(0, 0)));
        st.param("EMPRESA") = empresa_atual;
        st.param("CHAVE") = chave;
        st.execute();
        if (mostra_resultado) {
            mostra_mensagem(
                descreve_evento_manifestacao(tipo) +
                QStringLiteral(
                    "\n\n Evento de manifestação do destinatário registrado com sucesso!"));
        }
    } else if (mostra_resultado) {
        // Other replies leave the register untouched. When the result is not to be shown, the
        // caller can notice the refusal by the situation that has not changed.
        mostra_mensagem(
            QStringLiteral(
                "Foram encontrados problemas no registro da manifestação do destinatário: \r") +
            QStringLiteral("ERRO: ") + QString::number(ret.cStat) + QStringLiteral(": ") +
            qtexto(ret.xMotivo));
    }
}

// Obtains the full XML of a registered note and leaves its path in caminho_arquivo_auxiliar.
// Returns true only when the file was written. The note must be in the register, be an outgoing
// one for its issuer and be authorised.
bool baixa_xml_completo_nfe(const QString& chave) {
    // Cleared before the checks, so a refusal or failure cannot leave the path of a previous
    // download for the caller to import.
    caminho_arquivo_auxiliar.clear();
    // The key names the file: nothing but its 44 digits may reach a path.
    if (!chave_valida(chave)) {
        return false;
    }
    db::Statement st(
        dm->Firebird,
        R"sql(SELECT FIRST 1 CHAVE_ACESSO, TIPO_NOTA_FISCAL, STATUS, NSU, SITUACAO FROM MOV_REGISTRO_NF_DESTINADA WHERE EMPRESA = :EMPRESA AND CHAVE_ACESSO = :CHAVE_ACESSO AND EVENTO IS NULL ORDER BY NUMERO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("CHAVE_ACESSO") = chave;
    st.execute();
    if (!st.next()) {
        return false;
    }
    const QString tipo = st.fieldByName("TIPO_NOTA_FISCAL").asString();
    const QString status = st.fieldByName("STATUS").asString();
    const QString nsu = st.fieldByName("NSU").asString();
    const QString situacao = st.fieldByName("SITUACAO").asString();
    // The values needed were copied above; the query is closed before the steps below change the
    // same table.
    st.close();
    if (tipo != QStringLiteral("Saída")) {
        mostra_mensagem(
            QStringLiteral("Não é possível importar uma nota fiscal emitida como entrada. Para o "
                           "fornecedor, a nota fiscal tem que ser de saída."));
        return false;
    }
    if (status != QStringLiteral("Autorizada")) {
        mostra_mensagem(
            QStringLiteral("Não é possível importar uma nota fiscal com a situação \"") + status +
            QStringLiteral("\". Você pode excluir da lista e ela ainda estará disponível em "
                           "\"Filtrar Manifestações Excluídas\"."));
        return false;
    }
    bool sucesso = false;
    // The acknowledgement the authority asks for first fails like the download itself.
    try {
        // A note with another situation has already been dealt with and is not acknowledged again.
        // Code 4 is "Ciência da Emissão", sent without showing its result so that the download
        // goes on undisturbed.
        if (situacao == QStringLiteral("Pendente")) {
            envia_manifestacao_destinatario(chave, 4, false, {});
        }
        // Read after the manifestation, so the rows show the situation it has just recorded.
        std::vector<LinhaChave> linhas = linhas_chave(chave);
        const LinhaChave* atual = nullptr;
        for (const LinhaChave& l : linhas) {
            if (l.nsu == nsu) {
                atual = &l;
            }
        }
        if (!atual) {
            return false;
        }
        // Waiting makes sense only when the acknowledgement was accepted just now, since the full
        // XML may take a moment to be released. Each attempt then waits 4 seconds, at most 16 over
        // the four.
        const bool esperar = situacao == QStringLiteral("Pendente") &&
                             atual->situacao == QStringLiteral("Ciência da Emissão");
        for (int tentativa = 1; tentativa <= 4 && !sucesso; ++tentativa) {
            inicia_barra_progresso(5,
                                   QStringLiteral("Consultando XML completo [%1].").arg(tentativa));
            avanca_barra_progresso(1);
            if (esperar) {
                espera(2000);
                avanca_barra_progresso(1);
                espera(2000);
                avanca_barra_progresso(1);
            }
            // A complete XML already in the register is used as it is, without asking the
            // authority.
            const LinhaChave* achada = completa(linhas);
            if (!achada) {
                consulta_distribuicao_dfe(chave, {}, {});
                // The query delivers its documents through the register, so the rows are read
                // again; the earlier pointers into the old list are no longer usable after this.
                linhas = linhas_chave(chave);
                achada = completa(linhas);
            }
            if (achada) {
                const QString pasta = pasta_documentos_dfe();
                QDir().mkpath(pasta);
                const QString arquivo =
                    pasta + QLatin1Char('/') + chave + QStringLiteral("-nfe.xml");
                // The bytes as the authority signed them: any re-encoding breaks the signature.
                QFile f(arquivo);
                // Truncating replaces a file from an earlier download. A failed opening or a short
                // write raises an error that the handler below shows, and the path stays empty.
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                    f.write(achada->xml.data(), static_cast<qint64>(achada->xml.size())) !=
                        static_cast<qint64>(achada->xml.size())) {
                    throw std::runtime_error("Não foi possível gravar " + arquivo.toStdString() +
                                             ": " + f.errorString().toStdString());
                }
                // Set only after the write took the full length, so a path here means there is a
                // document to import. The success flag also ends the attempts.
                caminho_arquivo_auxiliar = arquivo;
                sucesso = true;
            }
        }
    } catch (const std::exception& e) {
        // The bar is closed before the message so that it does not stay over the error text.
        // Failures of the manifestation, the database and the file all arrive here.
        finaliza_barra_progresso();
        mostra_mensagem(
            QStringLiteral("Erro ao tentar realizar o download do arquivo xml completo.\n\n") +
            QString::fromStdString(e.what()));
        return false;
    }
    finaliza_barra_progresso();
    // False here means that the attempts ended without the complete document. No message is shown
    // for that, so telling the user is left to the caller.
    return sucesso;
}

}  // namespace zx::fiscal
