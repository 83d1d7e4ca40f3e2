/*
 * Holds the Italian help texts as lists of paragraphs and turns each list into one string for the
 * help window. Every paragraph is a UTF-8 literal decoded with QString::fromUtf8, and long
 * paragraphs are built by concatenating several decoded pieces with +. The two text functions join
 * their lists with HelpTexts::kParagraphSeparator, so paragraph breaks come only from list
 * elements, never from the pieces inside one element. The catalogue list repeats, word for word,
 * the second to fifth paragraphs of the start list, split at different points; a change to one of
 * those paragraphs has to be made in both functions to keep the two texts in agreement.
 */
#include "kit/HelpTexts.h"

// Returns nineteen elements, one per paragraph, in display order. Because the pieces of a
// paragraph are joined with nothing between them, every piece after the first starts with its own
// space, as in "bisogno" followed by " di stampare"; dropping that space would fuse two words in
// the shown text. Adjacent string literals inside one fromUtf8 call are merged by the compiler, so
// the line breaks in the source add nothing to the text. The paragraph on first access adds its
// double quotation marks as separate one-character pieces, so the marks appear in the displayed
// text.
QStringList startHelpParagraphs()
{
    // Pieces of one paragraph follow one another with nothing between them.
    return {
        QString::fromUtf8("Corvalda è un software progettato per stampare biglietti di ingresso nominativi, "
                          "numerati e dotati di matrice per eventi quali spettacoli teatrali, concerti "
                          "musicali, tornei sportivi, manifestazioni e così via. Oltre al nome dello "
                          "spettatore, su ciascun biglietto è possibile indicare il numero di posto "
                          "assegnato, il prezzo pagato, il logo e le informazioni relative all'evento."),
        QString::fromUtf8(
            "Il pulsante Creazione eventi dà accesso ad una schermata che permette di creare un numero "
            "illimitato di archivi in cui memorizzare gli eventi per cui si ha bisogno")
            + QString::fromUtf8(" di stampare i biglietti. Per creare un nuovo archivio, è sufficiente "
                                "indicare il nome dell'evento per esteso nell'apposito campo di testo e "
                                "confermare l'operazione servendosi del pulsante in calce. Quando")
            + QString::fromUtf8(" si crea una nuovo archivio si genera un database nella cartella del "
                                "programma caratterizzato dall'estensione EVE."),
        QString::fromUtf8(
            "Ogni archivio potrà contenere un numero illimitato di schede, corrispondenti ai biglietti "
            "emessi per l'evento. Per individuare l'evento creato senza possibilità di")
            + QString::fromUtf8(" errore, è buona norma assegnargli un nome il più possibile indicativo "
                                "utilizzando parole chiave che descrivano in maniera concisa, ad esempio, la "
                                "recita teatrale, il torneo sportivo, il concerto musicale e")
            + QString::fromUtf8(" così via."),
        QString::fromUtf8(
            "Una volta indicato il nome dell'evento nel campo di testo, l'utente dovrà confermare "
            "l'operazione premendo il pulsante Applica e chiudi. A questo punto, si tornerà")
            + QString::fromUtf8(" nella finestra di partenza del programma dove si potrà fare clic sul "
                                "pulsante Gestione biglietti per visualizzare un elenco di selezione "
                                "contenente tutti gli eventi creati. Fatto ciò, basterà fare clic sul")
            + QString::fromUtf8(" nome dell'evento in elenco per cui si intende emettere i biglietti e "
                                "premere il pulsante Apri archivio."),
        QString::fromUtf8(
            "L'icona del cestino consente di eliminare l'evento selezionato. Questa funzione va utilizzata "
            "con molta cautela dal momento che un archivio eliminato non può essere")
            + QString::fromUtf8(" recuperato."),
        QString::fromUtf8(
            "Dopo aver selezionato l'evento di interesse, si accede a una nuova schermata di lavoro preposta "
            "alla compilazione, stampa e archiviazione dei biglietti. I biglietti sono")
            + QString::fromUtf8(
                " numerati con matrice (madre e figlia) e possono essere stampati su normali fogli A4. La "
                "numerazione progressiva dei biglietti è gestita in modo automatico dal software."),
        QString::fromUtf8(
            "Su ogni biglietto è possibile indicare il nome dell'evento in caratteri cubitali seguito da una "
            "descrizione didascalica, il prezzo del biglietto, il nome dello spettatore,")
            + QString::fromUtf8(" il posto che gli è stato assegnato, il luogo, la data e l'ora di inizio "
                                "dell'evento. Oltre ai dati summenzionati che compariranno sul biglietto, è "
                                "possibile inserire il nome dell'acquirente (che può coincidere")
            + QString::fromUtf8(" o meno con quello dello spettatore) unitamente al suo indirizzo di "
                                "residenza e numero di cellulare. E' inoltre possibile registrare qualsiasi "
                                "altra informazione nel campo delle note. Il pulsante presente a destra")
            + QString::fromUtf8(
                " del campo riservato al numero di cellulare consente di notificare all'acquirente "
                "l'avvenuta emissione del biglietto inviandogli un messaggio di WhatsApp."),
        QString::fromUtf8(
            "Per compilare la scheda di un nuovo biglietto, bisogna fare clic sul pulsante Nuovo (icona del "
            "foglio bianco), compilare i campi di testo e premere Salva (icona del dischetto")
            + QString::fromUtf8(" floppy). Si tenga presente che i campi riguardanti il nome "
                                "dell'acquirente, il numero progressivo del biglietto, il nome, il luogo, la "
                                "data e l'ora di inizio dell'evento sono a compilazione obbligatoria."),
        QString::fromUtf8(
            "La grafica del biglietto può essere resa più professionale inserendo un logo che richiami "
            "l'evento in questione. E'possibile inserire lo stesso logo in tutti i biglietti")
            + QString::fromUtf8(" emessi per l'evento oppure personalizzare ciascun biglietto con "
                                "un'immagine diversa. Per caricare il logo basta fare clic sull'immagine "
                                "presente sul lato sinistro del biglietto e selezionare un file in formato")
            + QString::fromUtf8(
                " Jpeg o Bitmap. Per migliorare l'effetto grafico, si consiglia di utilizzare immagini di "
                "forma quadrata (le dimensioni del quadrato sono ininfluenti)."),
        QString::fromUtf8(
            "Dopo aver caricato il logo e compilato i campi di testo, si può visualizzare il biglietto a "
            "schermo in anteprima oppure lo si può stampare direttamente su carta servendosi")
            + QString::fromUtf8(" degli appositi pulsanti."),
        QString::fromUtf8(
            "I dati che normalmente restano invariati (prezzo del biglietto, nome, descrizione didascalica, "
            "luogo, data e ora di inizio dell'evento) sono salvati in automatico dal")
            + QString::fromUtf8(
                " software, per cui non occorre reinserirli quando si deve stampare un nuovo biglietto. "
                "All'occorrenza, è comunque possibile modificare tali dati ogni volta che si desidera."),
        QString::fromUtf8(
            "Il pulsante Trova consente di effettuare una ricerca fra i biglietti registrati in archivio e "
            "di richiamare la scheda di proprio interesse con un doppio clic. E' possibile")
            + QString::fromUtf8(" effettuare ricerche in archivio anche utilizzando più filtri "
                                "contemporaneamente. L'utente può, ad esempio, ottenere l'elenco di tutti i "
                                "biglietti acquistati dallo stesso acquirente oppure di quelli nella cui")
            + QString::fromUtf8(" scheda è stata inserita una specifica parola nel campo delle note."),
        QString::fromUtf8(
            "Per aggiornare i dati di un biglietto, bisogna visualizzare la relativa scheda nella schermata "
            "di lavoro usando le frecce di scorrimento dei record o la funzione di ricerca,")
            + QString::fromUtf8(" apportare le modifiche desiderate nei campi di testo e premere Salva."),
        QString::fromUtf8(
            "La casella Pagato va spuntata per annotare che l'acquirente ha provveduto a versare il dovuto "
            "per l'acquisto del biglietto. Il pulsante con l'icona del visto consente")
            + QString::fromUtf8(" di visualizzare l'elenco di tutti i biglietti emessi non ancora pagati."),
        QString::fromUtf8(
            "E' inoltre possibile esportare le schede di tutti i biglietti in archivio in un foglio di Excel "
            "per poter condividere i dati con chi non possiede lo stesso programma. Il")
            + QString::fromUtf8(
                " foglio di Excel generato potrà essere aperto con qualsiasi software che gestisca i file "
                "XLS (ad esempio, con Open Office, Libre Office o Microsoft Office)."),
        QString::fromUtf8("Il software può essere usato anche in una rete locale se si ha necessità di "
                          "condividere gli archivi fra più postazioni di lavoro."),
        QString::fromUtf8("Corvalda può essere utilizzato anche su chiavetta USB. A tal fine, basta copiare "
                          "la cartella del programma su pen-drive e fare doppio clic sull'icona")
            + QString::fromUtf8(
                " dell'applicazione per eseguirla. La copia della cartella su dispositivo esterno è anche il "
                "metodo più veloce per effettuare il backup di tutti gli archivi."),
        QString::fromUtf8(
            "L'accesso al software è protetto da una password aggiornabile dall'utente che può essere "
            "cambiata tutte le volte che si desidera. Per il primo accesso al programma,")
            + QString::fromUtf8(" bisogna utilizzare la parola chiave ") + QString::fromUtf8("\"")
            + QString::fromUtf8("mulinovelaport") + QString::fromUtf8("\"")
            + QString::fromUtf8(" (scritta senza le virgolette)."),
        QString::fromUtf8("Corvalda è quindi il programma ideale per ogni organizzatore di eventi alla "
                          "ricerca di uno strumento semplice e professionale che gli consenta di emettere")
            + QString::fromUtf8(" biglietti di ingresso personalizzati per gestire con pochi clic i posti a "
                                "sedere. L'utente resterà piacevolmente sorpreso nel constatare come il "
                                "software richieda tempi di apprendimento praticamente nulli."),
    };
}

// Returns four paragraphs with the same text as elements two to five of startHelpParagraphs. Here
// the first and fourth are single literals, and the second and third are split at different words
// than in the start list. This changes nothing in the joined result, because each continuation
// piece carries its own leading space. Editing a paragraph here leaves the matching paragraph of
// the start help untouched, and the reverse also holds, so the two copies can drift apart unless
// both are changed together.
QStringList catalogueHelpParagraphs()
{
    // Pieces of one paragraph follow one another with nothing between them.
    return {
        QString::fromUtf8(
            "Il pulsante Creazione eventi dà accesso ad una schermata che permette di creare un numero "
            "illimitato di archivi in cui memorizzare gli eventi per cui si ha bisogno di stampare i "
            "biglietti. Per creare un nuovo archivio, è sufficiente indicare il nome dell'evento per esteso "
            "nell'apposito campo di testo e confermare l'operazione servendosi del pulsante in calce. Quando "
            "si crea una nuovo archivio si genera un database nella cartella del programma caratterizzato "
            "dall'estensione EVE."),
        QString::fromUtf8(
            "Ogni archivio potrà contenere un numero illimitato di schede, corrispondenti ai biglietti "
            "emessi per l'evento. Per individuare l'evento creato senza possibilità di errore,")
            + QString::fromUtf8(" è buona norma assegnargli un nome il più possibile indicativo utilizzando "
                                "parole chiave che descrivano in maniera concisa, ad esempio, la recita "
                                "teatrale, il torneo sportivo, il concerto musicale e così via."),
        QString::fromUtf8(
            "Una volta indicato il nome dell'evento nel campo di testo, l'utente dovrà confermare "
            "l'operazione premendo il pulsante Applica e chiudi. A questo punto, si tornerà nella")
            + QString::fromUtf8(" finestra di partenza del programma dove si potrà fare clic sul pulsante "
                                "Gestione biglietti per visualizzare un elenco di selezione contenente tutti "
                                "gli eventi creati. Fatto ciò, basterà fare clic sul nome")
            + QString::fromUtf8(" dell'evento in elenco per cui si intende emettere i biglietti e premere il "
                                "pulsante Apri archivio."),
        QString::fromUtf8(
            "L'icona del cestino consente di eliminare l'evento selezionato. Questa funzione va utilizzata "
            "con molta cautela dal momento che un archivio eliminato non può essere recuperato."),
    };
}

// Joins the nineteen paragraphs with CR LF CR LF between neighbours and none after the last. For
// example, paragraphs A and B become "A\r\n\r\nB", so the full text holds eighteen separators.
// Each call rebuilds both the list and the string.
QString startHelpText() { return startHelpParagraphs().join(HelpTexts::kParagraphSeparator); }

// Applies the same joining to the four catalogue paragraphs, giving three separators and none at
// the start or the end.
QString catalogueHelpText() { return catalogueHelpParagraphs().join(HelpTexts::kParagraphSeparator); }
