// The stored CT-e filled into the CT-e model group by group: identification and taker, issuer and
// parties, service value and taxes, remarks, the normal CT-e's cargo, documents, previous
// documents, insurance and road data, and the complement, annulment or substitution.
#include "transport/gera_xml_cte.h"
#include "transport/rotinas_transporte.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/formatacao.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/cte/cte.h"
#include "fiscal/xml/fuso_horario.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QDateTime>
#include <QFile>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zx::transporte {
// Named, so that its using-directives stay inside it in a unity batch.
namespace geracao_cte {

using namespace zx::fiscal;
using namespace zx::fiscal::cte;

// ---- the option texts and their codes in the layout

template <class E>
struct OpcaoCte {
    const char* texto;
    E codigo;
};

// Finds the code by an exact, case-sensitive match; the table texts are decoded as UTF-8 because
// they carry accents. Whatever the table lacks, an empty text included, gives `outro`, so each
// call site decides what an unknown word means.
template <class E, std::size_t N>
E codigo_opcao_cte(const OpcaoCte<E> (&tabela)[N], const QString& texto, E outro) {
    for (const OpcaoCte<E>& o : tabela) {
        if (texto == QString::fromUtf8(o.texto)) {
            return o.codigo;
        }
    }
    return outro;
}

// These tables leave out the option that serves as the fallback, which is named where the table is
// used. Adding an option here takes it away from that fallback.
const OpcaoCte<TFormaPagamentoCTe> kFormaPagamentoCte[] = {{"Pago", fpPago}, {"A Pagar", fpAPagar}};
const OpcaoCte<TdfeTipoAmbiente> kAmbienteCte[] = {{"Produção", taProducao}};
const OpcaoCte<TTipoCTe> kTipoCte[] = {{"CT-e Normal", tcNormal},
                                       {"CT-e de Complemento de Valores", tcComplemento},
                                       {"CT-e de Anulação de Valores", tcAnulacao}};
const OpcaoCte<TdfeModalTransporte> kModalCte[] = {{"Rodoviário", mtRodoviario},
                                                   {"Aéreo", mtAereo},
                                                   {"Aquaviário", mtAquaviario},
                                                   {"Ferroviário", mtFerroviario}};
const OpcaoCte<TTipoServicoCTe> kTipoServicoCte[] = {
    {"Normal", tsNormal}, {"Subcontratação", tsSubcontratacao}, {"Redespacho", tsRedespacho}};
const OpcaoCte<TRetiraCTe> kRetiraCte[] = {{"Sim", rtSim}};
const OpcaoCte<TTomadorCTe> kTomadorCte[] = {{"Remetente", tmRemetente},
                                             {"Expedidor", tmExpedidor},
                                             {"Recebedor", tmRecebedor},
                                             {"Destinatário", tmDestinatario}};
const OpcaoCte<TdfeIndicadorIEDestinatario> kIndicadorIETomadorCte[] = {
    {"CONTRIBUINTE", ieContribuinte}, {"ISENTO", ieIsento}};
const OpcaoCte<TLotacaoCTe> kLotacaoCte[] = {{"Sim", ltSim}};

struct MedidaCte {
    const char* unidade;
    TdfeUnidadeMedidaCarga cUnid;
    const char* tpMed;
};
const MedidaCte kMedidasCte[] = {{"M3", umcM3, "PESO CUBADO"},
                                 {"KG", umcKG, "PESO KILOS"},
                                 {"TON", umcTON, "PESO TONELADA"},
                                 {"LT", umcLitros, "PESO LITRAGEM"}};
// Taken for a unit that is not in the table, including an empty one or one in lower case.
const MedidaCte kMedidaOutraCte{"", umcUnidade, "PESO UNIDADE"};

// "KG" gives umcKG with "PESO KILOS". The result refers to a constant table, so callers may keep
// the reference.
const MedidaCte& medida_cte(const QString& unidade) {
    for (const MedidaCte& m : kMedidasCte) {
        if (unidade == QLatin1String(m.unidade)) {
            return m;
        }
    }
    return kMedidaOutraCte;
}

// Where the taker's state-registration type is read from, by the taker word.
struct OrigemTipoIECte {
    const char* tomador;
    const char* coluna;
};
// The dispatcher shares the sender's column and the receiver shares the recipient's; a taker word
// outside this table reads TIPO_IE_TOMADOR.
const OrigemTipoIECte kOrigemTipoIETomadorCte[] = {{"Remetente", "TIPO_IE_REMETENTE"},
                                                   {"Expedidor", "TIPO_IE_REMETENTE"},
                                                   {"Destinatário", "TIPO_IE_DESTINATARIO"},
                                                   {"Recebedor", "TIPO_IE_DESTINATARIO"}};

// The UPDATE in GeraXMLCTe also spells this status in its WHERE clause, which is what lets an
// already generated CT-e be generated again. The two texts have to stay equal.
const char* const kStatusGeradaCte = "CTE Gerada";

// Read twice by GeraXMLCTe: to fill the model, and again to find out why the final update touched
// no row.
const char* const kCabecalhoCte =
    "SELECT * FROM MOV_CONHECIMENTO_TRANSPORTE WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND "
    "NUMERO = :NUMERO";

[[noreturn]] void recusa_ausente_cte() {
    throw std::runtime_error("Conhecimento de Transporte não Localizado. Verifique...");
}

// ---- the text rules of the layout

std::string phone_cte(const QString& x) {
    return digits_cte(x).left(14).toStdString();
}
// The registration depends on its type: an exempt party gets the word ISENTO, a contributor the
// digits of its number, and any other type an empty text even if a number is stored.
std::string ie_cte(const QString& x, const QString& tipo) {
    if (tipo == QLatin1String("ISENTO")) {
        return "ISENTO";
    }
    return tipo == QLatin1String("CONTRIBUINTE") ? digits_cte(x).toStdString() : std::string();
}
// A text of the remarks on one line: the layout takes no line breaks.
QString uma_linha_cte(QString t) {
    // The pair goes first, so that a Windows line break becomes one blank and not two.
    return t.replace(QStringLiteral("\r\n"), QStringLiteral(" "))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
}

// The CT-e's key in a statement of its rows.
struct ChaveCte {
    int empresa, serie, numero;
};

// Returns the statement bound to the key and the transaction but not executed. The SQL must
// contain the three key parameters; any further ones, as in the UPDATE, are set by the caller. The
// transaction is passed by address and has to outlive the use of the statement.
std::unique_ptr<db::Statement> prepara_na_chave_cte(const char* sql, db::Transaction& t,
                                                    const ChaveCte& k) {
    auto st = std::make_unique<db::Statement>(dm->Firebird, sql, &t);
    st->param("EMPRESA") = k.empresa;
    st->param("SERIE") = k.serie;
    st->param("NUMERO") = k.numero;
    return st;
}

// The parts of a party the layout takes, read from a role's columns (prefix "_REMETENTE"...).
struct ParteCte {
    std::string CNPJCPF, IE, xNome, xFant, fone;
    TEndereco ender;
};

// The column names are built from the field and the role: "NOME" with "REMETENTE" reads
// NOME_REMETENTE. A new role therefore needs the whole set of columns under its suffix in the row.
ParteCte parte_cte(const LinhaGeracaoCte& c, const char* papel) {
    auto col = [papel](const char* nome) { return std::string(nome) + '_' + papel; };
    ParteCte p;
    p.CNPJCPF = digits_cte(c.t(col("CNPJ_CPF"))).toStdString();
    p.IE = ie_cte(c.t(col("IE_RG")), c.t(col("TIPO_IE")));
    p.xNome = plain_cte(c.t(col("NOME")), 60);
    p.fone = phone_cte(c.t(col("FONE")));
    TEndereco& e = p.ender;
    e.xLgr = plain_cte(c.t(col("ENDERECO")), 255);
    e.nro = plain_cte(c.t(col("NUMERO_ENDERECO")));
    e.xBairro = plain_cte(c.t(col("BAIRRO")), 60);
    e.cMun = c.i(col("CIDADE"));
    e.xMun = plain_cte(c.t(col("NOME_CIDADE")), 60);
    e.CEP = cep_cte(c.t(col("CEP")));
    e.UF = plain_cte(c.t(col("ESTADO")), 2);
    e.cPais = c.i(col("PAIS"));
    e.xPais = plain_cte(c.t(col("NOME_PAIS")), 60);
    return p;
}

// A template because the parties are separate types that share these member names. The address
// comes as its own argument since its member is named differently in each, such as enderReme and
// enderDest.
template <class Destino>
void copia_parte_cte(const ParteCte& p, Destino& d, TEndereco& ender) {
    d.CNPJCPF = p.CNPJCPF;
    d.IE = p.IE;
    d.xNome = p.xNome;
    d.fone = p.fone;
    ender = p.ender;
}

// Fills one CT-e model from one stored row, holding references to both, so they must outlive it.
// ide() has to run before complemento_anulacao_substituicao(), which reads the type and the
// taker's registration indicator back from the model. The row helpers below are shared by several
// groups, which keeps the groups consistent with each other.
class GeracaoCte {
public:
    GeracaoCte(TCTe& cte, const LinhaGeracaoCte& c) : cte_(cte), c_(c) {}

    // A type that is not in the table, an empty one included, counts as a substitution and so gets
    // both the normal group and the substitution group.
    TTipoCTe tipo() const { return codigo_opcao_cte(kTipoCte, c_.t("TIPO_CTE"), tcSubstituto); }
    TTipoServicoCTe servico() const {
        return codigo_opcao_cte(kTipoServicoCte, c_.t("TIPO_SERVICO_CTE"), tsIntermediario);
    }
    // Dispatcher, receiver and previous documents belong to a redispatch or subcontracting.
    bool redespacho() const { return servico() != tsNormal; }
    // Normalised before any comparison, so both spellings of a separate taker are treated alike.
    // Neither is in kTomadorCte, and ide() thus arrives at tmOutros.
    QString tomador() const { return normaliza_tipo_tomador(c_.t("TIPO_TOMADOR")); }
    QString tipo_ie_tomador() const {
        const QString t = tomador();
        for (const OrigemTipoIECte& o : kOrigemTipoIETomadorCte) {
            if (t == QString::fromUtf8(o.tomador)) {
                return c_.t(o.coluna);
            }
        }
        return c_.t("TIPO_IE_TOMADOR");
    }
    // True when the taker is neither a contributor nor exempt, is in another state than the
    // company, and the row has a share percentage above 0. Both the tax group and the remarks ask
    // this method, so the printed text appears under the same condition as the group.
    bool partilha() const {
        const QString tipo = tipo_ie_tomador();
        return tipo != QLatin1String("CONTRIBUINTE") && tipo != QLatin1String("ISENTO") &&
               c_.t("ESTADO_TOMADOR") != campo_empresa("ESTADO") && c_.d("PERCENTUAL_PARTILHA") > 0;
    }

    void ide();
    void emitente();
    void partes();
    void valores(db::Transaction& leitura, const ChaveCte& k);
    void impostos();
    void observacoes();
    void normal(db::Transaction& leitura, const ChaveCte& k);
    void complemento_anulacao_substituicao(db::Transaction& leitura, int empresa);

private:
    TCTe& cte_;
    const LinhaGeracaoCte& c_;
};

void GeracaoCte::ide() {
    TIde& i = cte_.ide;
    i.cUF = campo_empresa("CODIGO_ESTADO_IBGE").toInt();
    i.cCT = c_.i("CODIGO_NUMERICO");
    i.CFOP = digits_cte(c_.t("NATUREZA_OPERACAO")).left(4).toInt();
    i.natOp = plain_cte(c_.t("DESCRICAO_NATUREZA_NOTA_FISCAL"), 60);
    i.forPag = codigo_opcao_cte(kFormaPagamentoCte, c_.t("FORMA_PAGAMENTO"), fpOutros);
    i.mod = 57;
    i.serie = c_.i("SERIE");
    i.nCT = c_.i("NUMERO");
    i.dhEmi = c_.dh("EMISSAO");
    // The stored moment is the state's own time, written with its offset whatever the machine's.
    const std::string uf = plain_cte(campo_empresa("ESTADO"), 2);
    // A zero date is an empty emission, for which no offset can be worked out.
    if (i.dhEmi.valor != 0) {
        i.dhEmiFuso = FusoDaHoraLocalDaUF(uf, i.dhEmi);
    }
    i.tpImp = tiRetrato;
    forma_emissao_cte(i, c_.t("FORMA_EMISSAO_CTE"));
    // Only the exact word "Produção" in the company's settings selects production; an empty or
    // misspelt setting falls to the test environment.
    i.tpAmb = codigo_opcao_cte(kAmbienteCte, campo_empresa("AMBIENTE_CTE"), taHomologacao);
    i.tpCTe = tipo();
    i.procEmi = meAplicativoContribuinte;
    i.verProc = "1.0.13";
    // Three places are kept apart: the CT-e is sent from the company's city, the carriage begins
    // at the sender's and ends at the recipient's.
    i.cMunEnv = campo_empresa("CIDADE").toInt();
    i.xMunEnv = plain_cte(campo_empresa("NOME_CIDADE"), 60);
    i.UFEnv = plain_cte(campo_empresa("ESTADO"), 2);
    i.indGlobalizado = iuzNao;
    i.modal = codigo_opcao_cte(kModalCte, c_.t("MODALIDADE_CTE"), mtDutoviario);
    i.tpServ = servico();
    i.cMunIni = c_.i("CIDADE_REMETENTE");
    i.xMunIni = plain_cte(c_.t("NOME_CIDADE_REMETENTE"), 60);
    i.UFIni = plain_cte(c_.t("ESTADO_REMETENTE"), 2);
    i.cMunFim = c_.i("CIDADE_DESTINATARIO");
    i.xMunFim = plain_cte(c_.t("NOME_CIDADE_DESTINATARIO"), 60);
    i.UFFim = plain_cte(c_.t("ESTADO_DESTINATARIO"), 2);
    i.retira = codigo_opcao_cte(kRetiraCte, c_.t("TIPO_RETIRADA_MERCADORIA"), rtNao);
    i.xDetRetira.clear();
    // Any type other than the two in the table makes the taker a non-contributor, and the
    // substitution group later chooses its annulment reference by this value.
    i.indIEToma = codigo_opcao_cte(kIndicadorIETomadorCte, tipo_ie_tomador(), ieNaoContribuinte);
    const TTomadorCTe toma = codigo_opcao_cte(kTomadorCte, tomador(), tmOutros);
    i.toma03.toma = toma;
    if (toma == tmOutros) {
        // A taker of its own goes in the taker group; without one the layout has no place for it.
        const ParteCte p = parte_cte(c_, "TOMADOR");
        // The exception leaves GeraXMLCTe before anything is signed or written, so the stored row
        // keeps its status.
        if (p.xNome.empty() || p.CNPJCPF.empty()) {
            throw std::runtime_error("Tomador não Informado ou Inválido. Verifique...");
        }
        TToma4& t = i.toma4;
        t.toma = tmOutros;
        copia_parte_cte(p, t, t.enderToma);
    }
}

void GeracaoCte::emitente() {
    emitente_cte(cte_.emit);
    // Set after emitente_cte, so the company's first phone stands whatever that call put there.
    cte_.emit.enderEmit.fone = phone_cte(campo_empresa("FONE_01"));
}

void GeracaoCte::partes() {
    copia_parte_cte(parte_cte(c_, "REMETENTE"), cte_.rem, cte_.rem.enderReme);
    cte_.rem.xFant = plain_cte(c_.t("FANTASIA_REMETENTE"), 60);
    copia_parte_cte(parte_cte(c_, "DESTINATARIO"), cte_.dest, cte_.dest.enderDest);
    // The delivery place is optional, and its address decides: with a blank address the group
    // stays untouched even if other delivery columns are filled.
    if (!c_.t("ENDERECO_ENTREGA").trimmed().isEmpty()) {
        TLocEnt& l = cte_.dest.locEnt;
        l.CNPJCPF = digits_cte(c_.t("CNPJ_CPF_ENTREGA")).toStdString();
        l.xNome = plain_cte(c_.t("LOCAL_ENTREGA"), 60);
        l.xLgr = plain_cte(c_.t("ENDERECO_ENTREGA"), 255);
        l.nro = plain_cte(c_.t("NUMERO_ENDERECO_ENTREGA"));
        l.xBairro = plain_cte(c_.t("BAIRRO_ENTREGA"), 60);
        l.cMun = c_.i("CIDADE_ENTREGA");
        l.xMun = plain_cte(c_.t("NOME_CIDADE_ENTREGA"), 60);
        l.UF = plain_cte(c_.t("ESTADO_ENTREGA"), 2);
    }
    // In a normal service the dispatcher and receiver columns are ignored, even when the row has
    // them. In the other services each party still needs a code above 0.
    if (!redespacho()) {
        return;
    }
    if (c_.i("EXPEDIDOR") > 0) {
        copia_parte_cte(parte_cte(c_, "EXPEDIDOR"), cte_.exped, cte_.exped.enderExped);
    }
    if (c_.i("RECEBEDOR") > 0) {
        copia_parte_cte(parte_cte(c_, "RECEBEDOR"), cte_.receb, cte_.receb.enderReceb);
    }
}

void GeracaoCte::valores(db::Transaction& leitura, const ChaveCte& k) {
    TVPrest& v = cte_.vPrest;
    // The amount receivable is the same as the service total; the components below are listed
    // beside it and are not added up or checked against it here.
    v.vTPrest = c_.m("TOTAL");
    v.vRec = c_.m("TOTAL");
    auto st = prepara_na_chave_cte(
        "SELECT CONHECIMENTO_TIPO_VALOR_DESC, VALOR FROM MOV_IT_CONHECIMENTO_VALOR "
        "WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO ORDER BY SEQ",
        leitura, k);
    st->execute();
    // Built once before the loop: it reads the statement's current row, so each next() changes
    // what it returns.
    const LinhaGeracaoCte l(*st);
    while (st->next()) {
        // The name is trimmed again after the cut, which may end on a blank: "PESO EXCEDENTE KG"
        // is cut after the blank at position 15 and becomes "PESO EXCEDENTE".
        TCompCollectionItem& comp = v.Comp.AdicionaNovo();
        // The catalogue's descriptions run to 50 characters, the layout's component names to 15.
        comp.xNome = l.t("CONHECIMENTO_TIPO_VALOR_DESC").trimmed().left(15).trimmed().toStdString();
        comp.vComp = l.m("VALOR");
    }
}

void GeracaoCte::impostos() {
    TICMS& icms = cte_.imp.ICMS;
    // A company under Simples Nacional gets only the indicator group; the row's tax code, base and
    // rate are used in the other case alone.
    if (verifica_simples_nacional()) {
        icms.SituTrib = cstIcmsSN;
        icms.ICMSSN.indSN = 1;
    } else {
        icms_cte(icms, c_.t("TRIBUTO_ICMS"), c_.d("BASE_ICMS"), c_.d("ALIQUOTA_ICMS"),
                 c_.d("VALOR_ICMS"), c_.d("TOTAL"));
    }
    if (partilha()) {
        TICMSUFFim& u = cte_.imp.ICMSUFFim;
        u.vBCUFFim = c_.m("BASE_ICMS_DESTINO");
        u.pFCPUFFim = c_.m("ALIQUOTA_FCP_DESTINO");
        u.pICMSUFFim = c_.m("ALIQUOTA_ICMS_DESTINO");
        u.pICMSInter = c_.m("ALIQUOTA_INTERESTADUAL");
        u.pICMSInterPart = c_.m("PERCENTUAL_PARTILHA");
        u.vFCPUFFim = c_.m("VALOR_FCP_DESTINO");
        u.vICMSUFFim = c_.m("VALOR_ICMS_INTER_DESTINO");
        u.vICMSUFIni = c_.m("VALOR_ICMS_INTER_ORIGEM");
    }
}

void GeracaoCte::observacoes() {
    QString t;
    const double aliquota_simples = obtem_aliquota_simples_nacional();
    // Both conditions are needed: without a rate above 0 there is no credit to announce, and the
    // text is left out.
    if (verifica_simples_nacional() && aliquota_simples > 0) {
        t += QStringLiteral("EMPRESA OPTANTE SIMPLES NACIONAL ") + QStringLiteral("\r\n") +
             QStringLiteral("NAO GERA DIREITO A CREDITO FISCAL DE ISS E IPI. ") +
             QStringLiteral("PERMITE A APROV. DO CREDITO DE ICMS NO VALOR DE RS ") +
             formata_numero(c_.d("VALOR_ICMS"), 2) + QStringLiteral("CORRESP. A ALIQUOTA DE ") +
             formata_numero(aliquota_simples, 2) + QStringLiteral("% ") +
             QStringLiteral("NOS TERMOS DO ART.23 DA LC N 123; ");
    }
    if (partilha() && c_.d("VALOR_ICMS_INTER_DESTINO") > 0) {
        const double base = c_.d("BASE_ICMS_DESTINO");
        // The rate shown is worked back from the amounts: 30.00 for the origin and 70.00 for the
        // destination on a base of 1000.00 give 10 %. A base of 0 would divide by zero and shows 0
        // instead.
        const double aliquota =
            base > 0
                ? (c_.d("VALOR_ICMS_INTER_ORIGEM") + c_.d("VALOR_ICMS_INTER_DESTINO")) / base * 100
                : 0.0;
        t += QStringLiteral(" Icms Interestadual:") + QStringLiteral(" Base: R$") +
             formata_numero(base, 2, true) + QStringLiteral(" Aliq.: ") +
             formata_numero(aliquota, 2, true) + QStringLiteral("%") + QStringLiteral(" Part.: ") +
             formata_numero(c_.d("PERCENTUAL_PARTILHA"), 2, true) + QStringLiteral("%") +
             QStringLiteral(" Valor: R$") +
             formata_numero(c_.d("VALOR_ICMS_INTER_DESTINO"), 2, true) + QStringLiteral("; ");
        // Nested in the share's text, so the fund is not mentioned without it. The line break at
        // its start becomes a blank in uma_linha_cte.
        if (c_.d("VALOR_FCP_DESTINO") > 0) {
            t += QStringLiteral("\n") + QStringLiteral(" Fundo Estadual de Combate a Pobreza:") +
                 QStringLiteral(" Aliq.: ") +
                 formata_numero(c_.d("ALIQUOTA_FCP_DESTINO"), 2, true) + QStringLiteral("%") +
                 QStringLiteral(" Valor: R$") + formata_numero(c_.d("VALOR_FCP_DESTINO"), 2, true) +
                 QStringLiteral("; ");
        }
    }
    // The issuer's own note goes last, so the cut to the layout's length falls on it before it
    // reaches the tax texts.
    const QString emissor = c_.t("OBSERVACAO_EMISSOR");
    if (!emissor.trimmed().isEmpty()) {
        t += emissor + QStringLiteral(";");
    }
    if (!t.isEmpty()) {
        // The layout holds 2000 characters of remarks; a long note of the issuer is cut there.
        cte_.compl_.xObs = uma_linha_cte(t).left(2000).toStdString();
    }
}

// The plate's letters and digits: "ABC-1234" and "ABC1D23" alike.
std::string placa_cte(const QString& placa) {
    QString r;
    for (const QChar ch : placa) {
        if (ch.isLetterOrNumber()) {
            r += ch.toUpper();
        }
    }
    return r.toStdString();
}

// Fills the cargo with a single quantity, then the documents from the item rows, the previous
// document, the insurance and the road data. GeraXMLCTe calls it for normal and substitution
// CT-es.
void GeracaoCte::normal(db::Transaction& leitura, const ChaveCte& k) {
    TInfCTeNorm& n = cte_.infCTeNorm;
    TInfCarga& carga = n.infCarga;
    carga.vCarga = c_.m("TOTAL_NOTA_FISCAL");
    carga.proPred = plain_cte(c_.t("PRODUTO_PREDOMINANTE"), 60);
    carga.xOutCat = plain_cte(c_.t("OUTRAS_CARACTERISTICAS_CARGA"), 30);
    const MedidaCte& medida = medida_cte(c_.t("UNIDADE_NOTA_FISCAL"));
    TInfQCollectionItem& q = carga.infQ.AdicionaNovo();
    q.qCarga = c_.m("QUANTIDADE_NOTA_FISCAL");
    q.cUnid = medida.cUnid;
    q.tpMed = medida.tpMed;

    // The model comes from the header, so all the item rows take the same branch: a CT-e lists
    // either NF-e keys or the data of other invoices, not a mixture.
    const bool nfe = c_.t("MODELO_NF_REFERENCIADA") == QLatin1String("55");
    const std::string placa = placa_cte(c_.t("PLACA"));
    auto st = prepara_na_chave_cte(
        "SELECT * FROM MOV_IT_CONHECIMENTO_TRANSPORTE "
        "WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO ORDER BY SEQ",
        leitura, k);
    st->execute();
    const LinhaGeracaoCte d(*st);
    while (st->next()) {
        if (nfe) {
            // A row without a key names no document.
            const QString chave = d.t("ARQUIVO_XML_NFE");
            if (digits_cte(chave).isEmpty()) {
                continue;
            }
            TInfNFeCollectionItem& r = n.infDoc.infNFe.AdicionaNovo();
            r.chave = chave.toStdString();
            // The same vehicle is repeated under each NF-e. Without a plate no transport unit is
            // added, as it would have no identification.
            if (!placa.empty()) {
                TinfUnidTranspCollectionItem& u = r.infUnidTransp.AdicionaNovo();
                u.tpUnidTransp = utrRodoviarioTracao;
                u.idUnidTransp = placa;
            }
        } else {
            bool ok = false;
            TInfNFCollectionItem& r = n.infDoc.infNF.AdicionaNovo();
            r.mod = TextoParaModeloNFReferenciada(ok, c_.t("MODELO_NF_REFERENCIADA").toStdString());
            r.serie = d.t("SERIE_NOTA_FISCAL").toStdString();
            r.nDoc = d.t("NUMERO_NOTA_FISCAL").toStdString();
            r.dEmi = d.dh("EMISSAO_NF_REFERENCIADA");
            r.vBC = d.m("BASE_ICMS_NF_REFERENCIADA");
            r.vICMS = d.m("VALOR_ICMS_NF_REFERENCIADA");
            r.vBCST = d.m("BASE_ICMS_ST_NF_REFERENCIADA");
            r.vST = d.m("VALOR_ICMS_ST_NF_REFERENCIADA");
            r.vProd = d.m("VALOR_PRODUTOS_NF_REFERENCIADA");
            r.vNF = d.m("VALOR_TOTAL_NF_REFERENCIADA");
            r.nCFOP = d.i("CFOP_NF_REFERENCIADA");
        }
    }
    st->close();

    // The previous document is presented as issued by the dispatcher, with one electronic key. The
    // two chained calls open the nested lists, one new entry in each.
    if (redespacho()) {
        TEmiDocAntCollectionItem& e = n.docAnt.emiDocAnt.AdicionaNovo();
        e.CNPJCPF = c_.t("CNPJ_CPF_EXPEDIDOR").toStdString();
        e.IE = ie_cte(c_.t("IE_RG_EXPEDIDOR"), c_.t("TIPO_IE_EXPEDIDOR"));
        e.UF = c_.t("ESTADO_EXPEDIDOR").toStdString();
        e.xNome = c_.t("NOME_EXPEDIDOR").toStdString();
        TIdDocAntEleCollectionItem& el = e.idDocAnt.AdicionaNovo().idDocAntEle.AdicionaNovo();
        el.chCTe = c_.t("CHAVE_ACESSO_DOC_ANTERIOR").toStdString();
    }

    // The CT-e's issuer insures the load, whatever the row names as responsible.
    TSegCollectionItem& seg = n.seg.AdicionaNovo();
    seg.respSeg = rsEmitente;
    seg.xSeg = c_.t("NOME_SEGURADORA").left(30).toStdString();
    seg.nApol = c_.t("NUMERO_APOLICE").toStdString();
    seg.nAver.clear();

    TRodo& rodo = n.rodo;
    rodo.RNTRC = campo_empresa("REGISTRO_TRANSPORTE_RODOVIARIO").toStdString();
    rodo.dPrev = c_.dh("PREVISAO_ENTREGA");
    // Anything but "Sim" means the load is not a full one.
    rodo.lota = codigo_opcao_cte(kLotacaoCte, c_.t("INDICADOR_LOTACAO"), ltNao);
}

void GeracaoCte::complemento_anulacao_substituicao(db::Transaction& leitura, int empresa) {
    const std::string original = c_.t("CHAVE_ACESSO_CTE_ORIGINAL").toStdString();
    // Relies on the type ide() stored in the model. A normal CT-e leaves through the default with
    // nothing added, and a substitution goes on below the switch.
    switch (cte_.ide.tpCTe) {
        case tcComplemento:
            cte_.infCteComp.chCTe = original;
            return;
        case tcAnulacao:
            cte_.infCteAnu.chCte = original;
            cte_.infCteAnu.dEmi = c_.dh("DATA_DECLARACAO_ANULACAO");
            return;
        case tcSubstituto:
            break;
        default:
            return;
    }
    TInfCteSub& s = cte_.infCTeNorm.infCteSub;
    s.chCte = original;
    const QString anulacao_cte = c_.t("CHAVE_ACESSO_CTE_ANULACAO").trimmed();
    const QString anulacao_nfe = c_.t("CHAVE_ACESSO_NFE_ANULACAO").trimmed();
    // One annulment reference is filled, in this order: a non-contributor gives the annulment
    // CT-e's key, even if it is empty; another taker gives that CT-e's key, failing that the
    // NF-e's key, and failing both the details of the invoice it issued.
    if (cte_.ide.indIEToma == ieNaoContribuinte) {
        s.refCteAnu = anulacao_cte.toStdString();
    } else if (!anulacao_cte.isEmpty()) {
        s.tomaICMS.refCte = anulacao_cte.toStdString();
    } else if (!anulacao_nfe.isEmpty()) {
        s.tomaICMS.refNFe = anulacao_nfe.toStdString();
    } else {
        TRefNF& r = s.tomaICMS.refNF;
        r.CNPJCPF = digits_cte(c_.t("CNPJ_CPF_NF_ANULACAO")).toStdString();
        r.mod = c_.t("MODELO_NF_ANULACAO").toStdString();
        r.serie = c_.i("SERIE_NF_ANULACAO");
        r.subserie = c_.i("SUB_SERIE_NF_ANULACAO");
        r.nro = c_.i("NUMERO_NF_ANULACAO");
        r.valor = c_.m("VALOR_NF_ANULACAO");
        r.dEmi = c_.dh("DATA_EMISSAO_NF_ANULACAO");
    }
    // The taker of the CT-e it replaces, found by that CT-e's file name.
    db::Statement st(dm->Firebird,
                     "SELECT CNPJ_CPF_TOMADOR FROM MOV_CONHECIMENTO_TRANSPORTE "
                     "WHERE EMPRESA = :EMPRESA AND IDENTIFICACAO_ARQUIVO_XML_CTE = :ARQUIVO",
                     &leitura);
    st.param("EMPRESA") = empresa;
    // Built exactly as GeraXMLCTe stores IDENTIFICACAO_ARQUIVO_XML_CTE, key plus "-cte.xml".
    // Changing the suffix in one place would make this search miss the original.
    st.param("ARQUIVO") = QString::fromStdString(original) + QStringLiteral("-cte.xml");
    st.execute();
    // An original that is not in the table gives an empty text, which marks the taker as changed
    // unless this row has no taker document either.
    const QString tomador_original =
        st.next() ? st.fieldByName("CNPJ_CPF_TOMADOR").asString() : QString();
    st.close();
    s.indAlteraToma = c_.t("CNPJ_CPF_TOMADOR") != tomador_original ? iuzSim : iuzNao;
}

}  // namespace geracao_cte

QString normaliza_tipo_tomador(const QString& tipo) {
    return tipo == QLatin1String("Outros") ? QStringLiteral("Outro") : tipo;
}

int ProximoLote(int empresa, db::Transaction* transacao) {
    return proximo_lote_cte("MOV_CONHECIMENTO_TRANSPORTE", empresa, transacao);
}

// Works in three stages: fill the model inside a read-only transaction, sign it with no
// transaction of this function open, then store the result in a second transaction. Refusals come
// as exceptions, and on success the CT-e's access key is returned.
QString GeraXMLCTe(int empresa, int serie, int numero) {
    using namespace geracao_cte;
    TZxCTe& componente = componentes_fiscais().ZxCTe;
    // The component is shared by the whole program, so documents left by an earlier run are
    // dropped before anything here can fail.
    componente.Conhecimentos.Clear();
    inicia_barra_progresso(0, QStringLiteral("Gerando o Arquivo XML da CT-e. Aguarde..."), true);
    const FimBarraProgresso fecha;

    configura_componente_cte();
    recusa_sem_certificado_transporte("CERTIFICADO_DIGITAL_CTE", QStringLiteral("CT-e"),
                                      QStringLiteral("Conhecimento Transporte (CTe), Geral - 01"),
                                      QStringLiteral("Certificado Digital da Nota Fiscal Eletrônica (CT-e)"));
    componente.Conhecimentos.Clear();
    Conhecimento& documento = componente.Conhecimentos.Adiciona();
    const ChaveCte chave_cte{empresa, serie, numero};
    {
        db::TransactionOptions opcoes;
        opcoes.readOnly = true;
        db::Transaction leitura(dm->Firebird, opcoes);
        leitura.start();
        auto st = prepara_na_chave_cte(kCabecalhoCte, leitura, chave_cte);
        st->execute();
        if (!st->next()) {
            recusa_ausente_cte();
        }
        const LinhaGeracaoCte linha(*st);
        // Refused here before any work is done; the UPDATE below tests the status again, because
        // it may change during the signing.
        if (!pode_gerar_cte(linha.t("STATUS"))) {
            recusa_status_cte(linha.t("STATUS"));
        }
        // Keeps references to the document and to the row reader, so it is used up before the
        // statement is closed.
        GeracaoCte g(documento.CTe, linha);
        g.ide();
        g.emitente();
        g.partes();
        g.valores(leitura, chave_cte);
        g.impostos();
        g.observacoes();
        // A complement or an annulment carries no cargo or documents. A substitution does, and its
        // own group lies inside the normal one.
        if (documento.CTe.ide.tpCTe == tcNormal || documento.CTe.ide.tpCTe == tcSubstituto) {
            g.normal(leitura, chave_cte);
        }
        g.complemento_anulacao_substituicao(leitura, empresa);
        st->close();
        leitura.commit();
    }

    // Signed, validated, and the file the component wrote read back.
    const auto [chave, xml] = assina_e_le_cte(componente, documento);

    // Opened only once the signed file has been read back: a failure in signing leaves the row
    // with its former status, batch and file.
    db::Transaction gravacao(dm->Firebird);
    gravacao.start();
    // Drawn within the writing transaction, next to the update that stores it.
    const int lote = ProximoLote(empresa, &gravacao);
    // The statuses in the WHERE clause make the test and the change one step, so a CT-e that has
    // moved on since it was read is not overwritten.
    auto up = prepara_na_chave_cte(
        "UPDATE MOV_CONHECIMENTO_TRANSPORTE SET STATUS = :STATUS, NUMERO_LOTE_CTE = :LOTE, "
        "IDENTIFICACAO_ARQUIVO_XML_CTE = :IDENTIFICACAO, ARQUIVO_XML_CTE = :ARQUIVO "
        "WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO AND STATUS IN ('CTE "
        "Pendente', 'CTE Gerada')",
        gravacao, chave_cte);
    up->param("STATUS") = QString::fromLatin1(kStatusGeradaCte);
    up->param("LOTE") = lote;
    up->param("IDENTIFICACAO") = chave + QStringLiteral("-cte.xml");
    up->param("ARQUIVO") = xml;
    up->execute();
    // The row is read again to choose the message: gone altogether, or present under a status that
    // no longer allows generation.
    if (up->rowsAffected() == 0) {
        // Sent or deleted while it was being signed: what is there now stays.
        auto agora = prepara_na_chave_cte(kCabecalhoCte, gravacao, chave_cte);
        agora->execute();
        if (!agora->next()) {
            recusa_ausente_cte();
        }
        recusa_status_cte(agora->fieldByName("STATUS").asString());
    }
    // Status, batch, file name and XML become visible together, so no reader finds a generated
    // CT-e without its file.
    gravacao.commit();
    return chave;
}

}  // namespace zx::transporte
